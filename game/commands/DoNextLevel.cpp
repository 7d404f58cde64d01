/*
 * Moves the player one level on, then rebuilds the scene and returns to home.
 */
#include "game/commands/DoNextLevel.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/PlayerData.h"
#include "game/screens/UIHolder.h"

namespace Commands {

void DoNextLevel::Execute() {
    Frameworks::Core::DelayedCaller::KillEvery();
    uiHolder()->Block();
    // Must precede DoReset, which picks the level to load from this number.
    playerData().ChangeLevel(+1);
    GameController::Events::DoReset.Invoke();
    GameController::Events::DoStartHome.Invoke();
}

} // namespace Commands
