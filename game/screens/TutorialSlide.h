#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/screens/TutorialBase.h"

// A hand that slides to HAND_X and back from its creation on, with a trail while shown.
class TutorialSlide : public TutorialBase {
public:
    static constexpr float HAND_X = 200;
    static constexpr float SLIDE_DURATION = 0.8f;

    // Any component that draws the trail; switched by its enabled flag. May be unset.
    engine::Ref<engine::Behaviour> trailRenderer;
    engine::Ref<engine::Image> hand;

    void Show() override;
    void Hide() override;

    void OnCreate() override;
};
