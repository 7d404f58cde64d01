#include "game/commands/OnGameLaunch.h"
#include "game/screens/UIHolder.h"

namespace Commands {

void OnGameLaunch::OnCreate() {
    Frameworks::Components::Games::GameControllerBase::Events::OnGameLaunch.Add(
        engine::Callback<>::Bind(this, &OnGameLaunch::Handle));
}

void OnGameLaunch::Handle() { Execute(); }

void OnGameLaunch::Execute() {
    if (GameController::Events::DoReset.HasSubscribers()) GameController::Events::DoReset.Invoke();
    if (GameController::Events::DoStartHome.HasSubscribers()) GameController::Events::DoStartHome.Invoke();
    uiHolder()->faderUI->FadeIn(0);
}

} // namespace Commands
