/*
 * Replays the failed level by way of DoNextLevel, after a fade-out.
 */
#include "game/commands/OnRetryButtonClick.h"
#include "engine/routine/WaitInstruction.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/PlayerData.h"
#include "game/screens/FailUI.h"
#include "game/screens/UIHolder.h"

namespace Commands::UI::Fail {

engine::Routine OnRetryButtonClick::Execute() {
    Frameworks::Core::DelayedCaller::KillEvery();
    uiHolder()->Block();
    uiHolder()->faderUI->FadeOut(0.2f);
    co_await engine::WaitForSeconds{0.5f};
    // Offsets the +1 that DoNextLevel applies: level 5 goes to 4, then back to 5, and is loaded
    // afresh.
    playerData().ChangeLevel(-1);
    if (GameController::Events::DoNextLevel.HasSubscribers()) GameController::Events::DoNextLevel.Invoke();
}

} // namespace Commands::UI::Fail
