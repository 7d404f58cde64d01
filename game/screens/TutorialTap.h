#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "game/screens/TutorialBase.h"

// A hand that taps (scales to 1.2, then 1.5, then rests 0.5 s) in a loop
// from its creation on; showing and hiding leave the animation alone.
class TutorialTap : public TutorialBase {
public:
    engine::Ref<engine::Image> hand;
    engine::Sequence handAnimation;

    void OnCreate() override;
};
