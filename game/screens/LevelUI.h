#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIComponent.h"

// A bare "LEVEL n" screen; shows and hides at once.
class LevelUI : public Frameworks::UI::Components::UIComponent {
public:
    engine::Ref<engine::Text> text;

    // Shows "LEVEL " and n in plain decimal.
    void SetLevel(int n);
    void Show() override;
    void Hide() override;
};
