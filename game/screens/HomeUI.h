#pragma once
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "framework/ui/UIButton.h"
#include "game/screens/LevelTag.h"
#include "framework/ui/UIComponent.h"

// The home screen: the level tag and the play button. Shows at once, hides
// over 0.2 s (pressable until the fade ends).
class HomeUI : public Frameworks::UI::Components::UIComponent {
public:
    struct Events {
        static inline engine::StaticEvent<> OnPlayButtonClick{"HomeUI.Events.OnPlayButtonClick"};
    };

    engine::Ref<LevelTag> levelTag;
    engine::Ref<Frameworks::UI::Utils::UIButton> playButton;

    void Show() override;
    void Hide() override;
    // Wires playButton's click to Events::OnPlayButtonClick, replacing what the button held.
    void OnCreate() override;
};
