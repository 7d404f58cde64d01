/*
 * Sets the canvas group's alpha, then passes the call on to the animation if there is one. OnFrame
 * calls Hide again at every held frame of play, so a variant's Hide must bear repeated calls.
 */
#include "game/screens/Tutorial.h"
#include "engine/input/Input.h"
#include "game/GameController.h"

void Tutorial::Show() {
    canvasGroup->alpha = 1;
    if (TutorialBase* t = tutorial.Get()) t->Show();
}

void Tutorial::Hide() {
    canvasGroup->alpha = 0;
    if (TutorialBase* t = tutorial.Get()) t->Hide();
}

void Tutorial::OnFirstFrame() { Hide(); }

void Tutorial::OnFrame() {
    const GameController* controller = GameController::Instance.Get();
    if (engine::Input::pointerHeld() && controller && controller->state == GameController::State::Playing) Hide();
}
