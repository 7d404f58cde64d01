/*
 * Shows and hides the layer with zero-length fades, each traced first. Reset is separate: it
 * passes the call on to the holders and starts no fade.
 */
#include "game/screens/PieceUI.h"
#include "framework/ui/UIComponentExtensions.h"
#include "game/screens/ScreenTrace.h"

using Frameworks::UI::Components::UIComponentExtensions;

void PieceUI::Reset() {
    numberPieceHolder->Reset();
    rankPieceHolder->Reset();
    opponentNamePieceHolder->Reset();
}

void PieceUI::Show() {
    ScreenTrace::Shown("PieceUI");
    UIComponentExtensions::DOFade(*this, 1, 0);
}

void PieceUI::Hide() {
    ScreenTrace::Hidden("PieceUI");
    UIComponentExtensions::DOFade(*this, 0, 0);
}
