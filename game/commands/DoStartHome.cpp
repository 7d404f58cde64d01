/*
 * Brings up the home state: fades the view in, shows the home and piece screens with the current
 * level, recentres the camera, and unblocks the UI half a second later.
 */
#include "game/commands/DoStartHome.h"
#include "framework/components/CameraRig.h"
#include "framework/components/GameCamera.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/PlayerData.h"
#include "game/screens/HomeUI.h"
#include "game/screens/LevelTag.h"
#include "game/screens/PieceUI.h"
#include "game/screens/UIHolder.h"

namespace Commands {

void DoStartHome::Execute() {
    // Comes first, or it would also drop the unblock scheduled below.
    Frameworks::Core::DelayedCaller::KillEvery();
    SetState(GameController::State::Home);
    UIHolder* ui = uiHolder();
    ui->faderUI->FadeIn(0.2f);
    ui->homeUI->levelTag->SetLevel(playerData().level);
    ui->homeUI->Show();
    ui->pieceUI->Show();
    if (auto* camera = gameCamera(); camera && camera->cameraRig) camera->cameraRig->ResetPosition();
    // The delayed call holds a handle, so a holder destroyed within the 0.5 s is skipped.
    engine::Ref<UIHolder> holder(ui);
    Frameworks::Core::DelayedCaller::DelayedCall(0.5f, engine::Callback<>([holder] {
                                                     if (UIHolder* h = holder.Get()) h->Unblock();
                                                 }),
                                                 true, false, false);
}

} // namespace Commands
