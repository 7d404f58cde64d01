#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class RectTransform;
class CanvasGroup;
class Graphic;
class Image;

// Tweens of canvas values on the current world's tween manager. The animated
// component is the write target and the default owner, so the tween dies
// with it; ease, delay and owner are set on the returned handle.
class UiTweens {
public:
    static Tween AnchorPos(RectTransform& target, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform& target, float end, float duration);
    static Tween AnchorPosY(RectTransform& target, float end, float duration);
    static Tween SizeDelta(RectTransform& target, Vector2 end, float duration);
    static Tween Fade(CanvasGroup& target, float end, float duration);
    static Tween Fade(Graphic& target, float endAlpha, float duration);
    static Tween ColorTo(Graphic& target, Color end, float duration);
    static Tween FillAmount(Image& target, float end, float duration);
};

} // namespace engine
