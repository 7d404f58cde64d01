#pragma once
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "framework/ui/UIButton.h"
#include "game/screens/LevelTag.h"
#include "framework/ui/UIComponent.h"

// The level-failed screen: the level tag and the retry button; shows and hides at once.
class FailUI : public Frameworks::UI::Components::UIComponent {
public:
    struct Events {
        static inline engine::StaticEvent<> OnRetryButtonClick{"FailUI.Events.OnRetryButtonClick"};
    };

    engine::Ref<LevelTag> levelTag;
    engine::Ref<Frameworks::UI::Utils::UIButton> retryButton;

    void Show() override;
    void Hide() override;
    // Wires retryButton's click to Events::OnRetryButtonClick, replacing what the button held.
    void OnCreate() override;
};
