/*
 * Sends level events for the commands, stamped with the player's current level.
 */
#include "game/commands/Command.h"
#include "engine/core/Log.h"
#include "framework/managers/PlayerData.h"

namespace Commands {

void Command::ReportLevel(Frameworks::Managers::LevelEventType type, int score) const {
    Frameworks::Managers::AnalyticsManager* analytics = analyticsManager();
    if (!analytics) {
        engine::Log::Error("[Command] No AnalyticsManager in the scene; the level event is not reported.");
        return;
    }
    // The level is read at this moment, so report before anything changes it.
    analytics->LevelEvent(type, playerData().level, score);
}

} // namespace Commands
