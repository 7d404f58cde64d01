/*
 * Opens the game by announcing a reset, then the home screen.
 */
#include "game/commands/OnGameLaunch.h"
#include "game/screens/UIHolder.h"

namespace Commands {

void OnGameLaunch::Execute() {
    // Reset goes first: it hides all screens and clears the state.
    if (GameController::Events::DoReset.HasSubscribers()) GameController::Events::DoReset.Invoke();
    if (GameController::Events::DoStartHome.HasSubscribers()) GameController::Events::DoStartHome.Invoke();
    uiHolder()->faderUI->FadeIn(0);
}

} // namespace Commands
