/*
 * Shows and hides the whole screen with traced zero-length fades; the tag, hint, counter and rank
 * are not touched here.
 */
#include "game/screens/PlayUI.h"
#include "framework/ui/UIComponentExtensions.h"
#include "game/screens/ScreenTrace.h"

using Frameworks::UI::Components::UIComponentExtensions;

void PlayUI::Reset() {}

void PlayUI::Show() {
    ScreenTrace::Shown("PlayUI");
    UIComponentExtensions::DOFade(*this, 1, 0);
}

void PlayUI::Hide() {
    ScreenTrace::Hidden("PlayUI");
    UIComponentExtensions::DOFade(*this, 0, 0);
}
