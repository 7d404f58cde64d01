#pragma once
#include "framework/managers/AnalyticsManager.h"
#include "game/GameBehaviour.h"

namespace Commands {

// A step of the game's flow: subscribes one handler to one hub member at
// creation and runs its sequence when that member is announced (CommandOn).
class Command : public GameBehaviour {
protected:
    // Reports a level event for the player's level. A scene without an
    // analytics manager is logged at error level and the flow goes on.
    void ReportLevel(Frameworks::Managers::LevelEventType type, int score) const;
};

} // namespace Commands
