#pragma once
#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/TutorialBase.h"

// A hand that swings sideways to HAND_X and back, with a trail while shown.
class TutorialDrag : public TutorialBase {
public:
    static constexpr float HAND_X = -150;
    static constexpr float SWING_DURATION = 1;

    // Switched on and off by its enabled flag; may be unset.
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<engine::RectTransform> hand;

    // Starts the swing from the hand's resting x (stopping the one an
    // earlier Show started) and switches the trail on.
    void Show() override;
    // Switches the trail off; the swing goes on.
    void Hide() override;

    void OnCreate() override;

private:
    float _restX = 0;
    engine::Tween _motion;
};
