#pragma once
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIButton.h"
#include "framework/ui/UIComponent.h"
#include "game/screens/LevelTag.h"

// The level-complete screen: fades in over 0.2 s with a fanfare while its
// panel pops in, and starts the falling ribbons 0.1 s later; hides at once
// and stops the ribbons.
class CompleteUI : public Frameworks::UI::Components::UIComponent {
public:
    struct Events {
        static inline engine::StaticEvent<> OnContinueButtonClick{"CompleteUI.Events.OnContinueButtonClick"};
    };

    static constexpr float FADE_DURATION = 0.2f;
    static constexpr float POP_DURATION = 0.4f;
    static constexpr float RIBBON_DELAY = 0.1f;

    engine::Ref<LevelTag> levelTag;
    engine::Ref<engine::Text> scoreText;
    // The panel that pops in.
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<Frameworks::UI::Utils::UIButton> continueButton;
    engine::Ref<engine::ParticleSystem> ribbonFallingEffect;

    // Shows n in plain decimal.
    void SetScore(int n);

    void Show() override;
    void Hide() override;
    // Wires continueButton's click to Events::OnContinueButtonClick, replacing what the button held.
    void OnCreate() override;

private:
    void PlayRibbons();
};
