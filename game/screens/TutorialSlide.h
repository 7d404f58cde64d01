#pragma once
#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "game/screens/TutorialBase.h"

// A hand that slides to HAND_X and back from its creation on, with a trail while shown.
class TutorialSlide : public TutorialBase {
public:
    static constexpr float HAND_X = 200;
    static constexpr float SLIDE_DURATION = 0.8f;

    // Switched on and off by its enabled flag; may be unset.
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<engine::Image> hand;

    void Show() override;
    void Hide() override;

    void OnCreate() override;
};
