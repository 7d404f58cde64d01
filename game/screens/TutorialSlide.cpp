/*
 * Starts one endless slide at creation and keeps no handle to it, so Show and Hide switch just the
 * trail and the hand goes on from wherever it is. A hand without a RectTransform makes creation
 * throw before the slide starts.
 */
#include "game/screens/TutorialSlide.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void TutorialSlide::OnCreate() {
    engine::RectTransform* rect = hand->rectTransform();
    if (!rect) throw engine::NullReferenceError("[TutorialSlide] The hand has no RectTransform.");
    engine::UiTweens::AnchorPosX(*rect, HAND_X, SLIDE_DURATION)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialSlide::Show() {
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->SetEnabled(true);
}

void TutorialSlide::Hide() {
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->SetEnabled(false);
}
