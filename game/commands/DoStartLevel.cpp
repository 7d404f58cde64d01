/*
 * Switches from home to play: reports the start, swaps the screens, shows the tutorial, and resets
 * input after half a second.
 */
#include "game/commands/DoStartLevel.h"
#include "engine/routine/WaitInstruction.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/InputManager.h"
#include "framework/managers/PlayerData.h"
#include "game/screens/HomeUI.h"
#include "game/screens/LevelTag.h"
#include "game/screens/PlayUI.h"
#include "game/screens/Tutorial.h"
#include "game/screens/UIHolder.h"

namespace Commands {

engine::Routine DoStartLevel::Execute() {
    ReportLevel(Frameworks::Managers::LevelEventType::Start, 0);
    // This can also cancel the delayed unblock from DoStartHome, so Unblock is called directly
    // below.
    Frameworks::Core::DelayedCaller::KillEvery();
    SetState(GameController::State::Playing);
    UIHolder* ui = uiHolder();
    ui->homeUI->Hide();
    ui->playUI->levelTag->SetLevel(playerData().level);
    ui->playUI->Show();
    ui->Unblock();
    ui->playUI->tutorial->Show();
    // Everything above has already run inside the announcement; only the input reset waits.
    co_await engine::WaitForSeconds{0.5f};
    Frameworks::Managers::InputManager::Instance->Reset();
}

} // namespace Commands
