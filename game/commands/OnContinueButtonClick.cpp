/*
 * Leaves the complete screen: blocks the UI, fades out, then announces DoNextLevel.
 */
#include "game/commands/OnContinueButtonClick.h"
#include "engine/routine/WaitInstruction.h"
#include "framework/core/DelayedCaller.h"
#include "game/screens/CompleteUI.h"
#include "game/screens/UIHolder.h"

namespace Commands::UI::Complete {

engine::Routine OnContinueButtonClick::Execute() {
    Frameworks::Core::DelayedCaller::KillEvery();
    uiHolder()->Block();
    uiHolder()->faderUI->FadeOut(0.2f);
    // The 0.2 s fade ends 0.3 s before the level is replaced.
    co_await engine::WaitForSeconds{0.5f};
    if (GameController::Events::DoNextLevel.HasSubscribers()) GameController::Events::DoNextLevel.Invoke();
}

} // namespace Commands::UI::Complete
