/*
 * Starts tweens on UI components by handing the current world's tween manager a getter, a setter,
 * an end value and a duration. The lambdas capture nothing and receive the target as an argument.
 * Rect and fill values go through the component's setters, while alpha and colour are written
 * straight to public fields.
 */
#include "engine/ui/UiTweens.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween UiTweens::AnchorPos(RectTransform& target, Vector2 end, float duration) {
    return World::Current().tweens().To(
        target, [](RectTransform& t) { return t.anchoredPosition(); },
        [](RectTransform& t, Vector2 v) { t.SetAnchoredPosition(v); }, end, duration);
}

// Animates a single float, where AnchorPos writes both coordinates; use this with AnchorPosY to
// give each axis its own duration or ease.
Tween UiTweens::AnchorPosX(RectTransform& target, float end, float duration) {
    return World::Current().tweens().To(
        target, [](RectTransform& t) { return t.anchoredPosition().x; },
        [](RectTransform& t, float v) { t.SetAnchoredPositionX(v); }, end, duration);
}

Tween UiTweens::AnchorPosY(RectTransform& target, float end, float duration) {
    return World::Current().tweens().To(
        target, [](RectTransform& t) { return t.anchoredPosition().y; },
        [](RectTransform& t, float v) { t.SetAnchoredPositionY(v); }, end, duration);
}

Tween UiTweens::SizeDelta(RectTransform& target, Vector2 end, float duration) {
    return World::Current().tweens().To(
        target, [](RectTransform& t) { return t.sizeDelta(); }, [](RectTransform& t, Vector2 v) { t.SetSizeDelta(v); },
        end, duration);
}

// Changes opacity only. The pointer system's group test looks at blocksRaycasts, not alpha, so a
// group faded to 0 still catches hits until that flag is turned off.
Tween UiTweens::Fade(CanvasGroup& target, float end, float duration) {
    return World::Current().tweens().To(
        target, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; }, end, duration);
}

Tween UiTweens::Fade(Graphic& target, float endAlpha, float duration) {
    return World::Current().tweens().To(
        target, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float v) { g.color.a = v; }, endAlpha, duration);
}

// Writes the whole colour including alpha, so a Fade running on the same graphic competes with it
// for color.a.
Tween UiTweens::ColorTo(Graphic& target, Color end, float duration) {
    return World::Current().tweens().To(
        target, [](Graphic& g) { return g.color; }, [](Graphic& g, Color v) { g.color = v; }, end, duration);
}

Tween UiTweens::FillAmount(Image& target, float end, float duration) {
    return World::Current().tweens().To(
        target, [](Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); }, end, duration);
}

} // namespace engine
