/*
 * Builds the tap once, as an endless sequence. One cycle takes 0.2 + 0.2 + 0.5 = 0.9 s, and the
 * Restart loop plays each one forwards instead of running the scaling backwards.
 */
#include "game/screens/TutorialTap.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

void TutorialTap::OnCreate() {
    engine::TweenManager& tweens = engine::World::Current().tweens();
    engine::Transform& t = hand->transform();
    handAnimation = tweens.CreateSequence();
    handAnimation.Append(tweens.Scale(t, 1.2f, 0.2f).SetEase(engine::Ease::InSine))
        .Append(tweens.Scale(t, 1.5f, 0.2f).SetEase(engine::Ease::OutSine))
        .AppendInterval(0.5f)
        .SetLoops(-1, engine::LoopType::Restart);
}
