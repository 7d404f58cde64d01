#include "game/commands/OnRetryButtonClick.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WaitInstruction.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/PlayerData.h"
#include "game/screens/FailUI.h"
#include "game/screens/UIHolder.h"

namespace Commands::UI::Fail {

void OnRetryButtonClick::OnCreate() {
    FailUI::Events::OnRetryButtonClick.Add(engine::Callback<>::Bind(this, &OnRetryButtonClick::Handle));
}
void OnRetryButtonClick::Handle() { engine::World::Current().routines().StartRoutine(*this, Execute()); }

engine::Routine OnRetryButtonClick::Execute() {
    Frameworks::Core::DelayedCaller::KillEvery();
    uiHolder()->Block();
    uiHolder()->faderUI->FadeOut(0.2f);
    co_await engine::WaitForSeconds{0.5f};
    playerData().ChangeLevel(-1);
    if (GameController::Events::DoNextLevel.HasSubscribers()) GameController::Events::DoNextLevel.Invoke();
}

} // namespace Commands::UI::Fail
