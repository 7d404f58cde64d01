/*
 * Completes the level: reports the score, freezes the UI, lets the camera go, and half a second
 * later shows the complete screen with level and score.
 */
#include "game/commands/OnLevelClear.h"
#include "engine/routine/WaitInstruction.h"
#include "framework/components/CameraRig.h"
#include "framework/components/GameCamera.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/PlayerData.h"
#include "game/screens/CompleteUI.h"
#include "game/screens/LevelTag.h"
#include "game/screens/PlayUI.h"
#include "game/screens/UIHolder.h"

namespace Commands {

engine::Routine OnLevelClear::Execute() {
    ReportLevel(Frameworks::Managers::LevelEventType::Complete, GameController::Instance->score);
    // Done before Show, whose delayed ribbon start would otherwise be cancelled as well.
    Frameworks::Core::DelayedCaller::KillEvery();
    PlaySound("Pop");
    SetState(GameController::State::Cleared);
    uiHolder()->Block();
    uiHolder()->playUI->Hide();
    if (auto* camera = gameCamera(); camera && camera->cameraRig) camera->cameraRig->ReleaseTarget();
    co_await engine::WaitForSeconds{0.5f};
    PlaySound("Toure");
    UIHolder* ui = uiHolder();
    ui->tintUI->Blink(engine::Color{1, 1, 1, 1}, 0.6f, 0.5f);
    ui->completeUI->levelTag->SetLevel(playerData().level);
    // The score is still there after the wait, since DoReset zeroes it only when the next level is
    // set up.
    ui->completeUI->SetScore(GameController::Instance->score);
    ui->completeUI->Show();
    ui->Unblock();
}

} // namespace Commands
