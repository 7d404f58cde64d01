#pragma once
#include "engine/core/Ref.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIPieceHolder.h"

// The layer of floating pieces over the world: numbers, ranks and opponent
// names, one ring of pieces each. Shows and hides at once.
class PieceUI : public Frameworks::UI::Components::UIComponent {
public:
    engine::Ref<Frameworks::UI::Utils::UIPieceHolder> numberPieceHolder;
    engine::Ref<Frameworks::UI::Utils::UIPieceHolder> rankPieceHolder;
    engine::Ref<Frameworks::UI::Utils::UIPieceHolder> opponentNamePieceHolder;

    // Hides every piece of the three holders, in that order.
    void Reset() override;
    void Show() override;
    void Hide() override;
};
