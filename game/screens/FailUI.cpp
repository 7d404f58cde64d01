#include "game/screens/FailUI.h"
#include "framework/ui/UIComponentExtensions.h"
#include "game/screens/ScreenTrace.h"

using Frameworks::UI::Components::UIComponentExtensions;

void FailUI::OnCreate() {
    // The hub is read at the click, so commands may subscribe later.
    retryButton->OnButtonClicked.Set([] {
        if (Events::OnRetryButtonClick.HasSubscribers()) Events::OnRetryButtonClick.Invoke();
    });
}

void FailUI::Show() {
    ScreenTrace::Shown("FailUI");
    UIComponentExtensions::DOFade(*this, 1, 0);
}

void FailUI::Hide() {
    ScreenTrace::Hidden("FailUI");
    UIComponentExtensions::DOFade(*this, 0, 0);
}
