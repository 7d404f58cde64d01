/*
 * Leaves the home screen with the UI blocked, then announces DoStartLevel half a second later.
 */
#include "game/commands/OnPlayButtonClick.h"
#include "engine/routine/WaitInstruction.h"
#include "framework/core/DelayedCaller.h"
#include "game/screens/HomeUI.h"
#include "game/screens/UIHolder.h"

namespace Commands::UI::Home {

engine::Routine OnPlayButtonClick::Execute() {
    Frameworks::Core::DelayedCaller::KillEvery();
    // Stops further clicks during the wait; DoStartLevel lifts the block.
    uiHolder()->Block();
    uiHolder()->homeUI->Hide();
    co_await engine::WaitForSeconds{0.5f};
    if (GameController::Events::DoStartLevel.HasSubscribers()) GameController::Events::DoStartLevel.Invoke();
}

} // namespace Commands::UI::Home
