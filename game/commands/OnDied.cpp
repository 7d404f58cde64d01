/*
 * Fails the level: records the death, hides the play screen, and after half a second shows the
 * fail screen with a sound.
 */
#include "game/commands/OnDied.h"
#include "engine/routine/WaitInstruction.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/PlayerData.h"
#include "game/screens/FailUI.h"
#include "game/screens/LevelTag.h"
#include "game/screens/PlayUI.h"
#include "game/screens/UIHolder.h"

namespace Commands {

engine::Routine OnDied::Execute() {
    // Only a level being played can be failed.
    if (state() != GameController::State::Playing) co_return;
    // Set before the first wait, so a second death announcement meets the state check and ends
    // there.
    SetState(GameController::State::Died);
    ReportLevel(Frameworks::Managers::LevelEventType::Fail, GameController::Instance->score);
    Frameworks::Core::DelayedCaller::KillEvery();
    uiHolder()->playUI->Hide();
    uiHolder()->Block();
    co_await engine::WaitForSeconds{0.5f};
    PlaySound("Doong");
    UIHolder* ui = uiHolder();
    ui->faiUI->levelTag->SetLevel(playerData().level);
    ui->faiUI->Show();
    // Ends the block set before the wait, once the fail screen is showing.
    ui->Unblock();
}

} // namespace Commands
