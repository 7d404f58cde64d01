#include "game/screens/HomeUI.h"
#include "framework/ui/UIComponentExtensions.h"
#include "game/screens/ScreenTrace.h"

using Frameworks::UI::Components::UIComponentExtensions;

void HomeUI::OnCreate() {
    // The hub is read at the click, so commands may subscribe later.
    playButton->OnButtonClicked.Set([] {
        if (Events::OnPlayButtonClick.HasSubscribers()) Events::OnPlayButtonClick.Invoke();
    });
}

void HomeUI::Show() {
    ScreenTrace::Shown("HomeUI");
    UIComponentExtensions::DOFade(*this, 1, 0);
}

void HomeUI::Hide() {
    ScreenTrace::Hidden("HomeUI");
    UIComponentExtensions::DOFade(*this, 0, 0.2f);
}
