#include "game/commands/DoNextLevel.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/PlayerData.h"
#include "game/screens/UIHolder.h"

namespace Commands {

void DoNextLevel::OnCreate() {
    GameController::Events::DoNextLevel.Add(engine::Callback<>::Bind(this, &DoNextLevel::Handle));
}
void DoNextLevel::Handle() { Execute(); }

void DoNextLevel::Execute() {
    Frameworks::Core::DelayedCaller::KillEvery();
    uiHolder()->Block();
    playerData().ChangeLevel(+1);
    GameController::Events::DoReset.Invoke();
    GameController::Events::DoStartHome.Invoke();
}

} // namespace Commands
