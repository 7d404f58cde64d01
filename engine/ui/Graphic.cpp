/*
 * Gives drawn elements their group-faded colour and a default hit test on their rectangle.
 */
#include "engine/ui/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::EffectiveColor() const {
    // Works on a copy so the fade does not build up in color: alpha 0.8 under a group alpha of 0.5
    // gives 0.4 on each call.
    Color c = color;
    c.a *= CanvasGroup::GroupAlpha(gameObject());
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint);
}

} // namespace engine
