#include "game/screens/TutorialDrag.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

void TutorialDrag::OnCreate() { _restX = hand->anchoredPosition().x; }

void TutorialDrag::Show() {
    // One swing at a time: a new forever-looping swing at every level start
    // would pile up without end.
    _motion.Kill();
    engine::RectTransform& h = *hand;
    h.SetAnchoredPositionX(_restX);
    _motion = engine::UiTweens::AnchorPosX(h, HAND_X, SWING_DURATION)
                  .SetEase(engine::Ease::InOutSine)
                  .SetLoops(-1, engine::LoopType::Yoyo);
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->SetEnabled(true);
}

void TutorialDrag::Hide() {
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->SetEnabled(false);
}
