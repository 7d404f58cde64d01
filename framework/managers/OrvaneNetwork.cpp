/*
 * Maps level events to the publisher's start and finish calls, with the level sent as text.
 * Complete and Fail differ only in the success flag, Start leaves the score out, and other event
 * types send nothing.
 */
#include "framework/managers/OrvaneNetwork.h"
#include "engine/platform/PlatformServices.h"

namespace Frameworks::Managers {

void OrvaneNetwork::LevelEvent(LevelEventType levelEventType, int level, int score) {
    auto& sdk = engine::PlatformServices::publisher();
    switch (levelEventType) {
    case LevelEventType::Start: sdk.GameStarted(std::to_string(level)); break;
    case LevelEventType::Complete: sdk.GameFinished(true, static_cast<float>(score), std::to_string(level)); break;
    case LevelEventType::Fail: sdk.GameFinished(false, static_cast<float>(score), std::to_string(level)); break;
    default: break;
    }
}

} // namespace Frameworks::Managers
