/*
 * Turns showing and hiding into zero-length fades, each noted in the trace first, and writes the
 * level number into the screen's own text.
 */
#include "game/screens/LevelUI.h"
#include <string>
#include "framework/ui/UIComponentExtensions.h"
#include "game/screens/ScreenTrace.h"

using Frameworks::UI::Components::UIComponentExtensions;

void LevelUI::Show() {
    ScreenTrace::Shown("LevelUI");
    UIComponentExtensions::DOFade(*this, 1, 0);
}

void LevelUI::Hide() {
    ScreenTrace::Hidden("LevelUI");
    UIComponentExtensions::DOFade(*this, 0, 0);
}

void LevelUI::SetLevel(int n) { text->SetText("LEVEL " + std::to_string(n)); }
