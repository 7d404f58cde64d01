/*
 * Works out which part of an area an image fills and how a sprite's aspect fits inside it.
 */
#include "engine/ui/Image.h"
#include <cmath>
#include "engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float value) { _fillAmount = std::isnan(value) ? 0.0f : Mathf::Clamp01(value); }

Rect Image::FilledRect(Rect area) const {
    if (type != Type::Filled || fillMethod == FillMethod::Radial360) return area;
    // An origin other than 1 counts as the near edge. Area x 10, width 200 and amount 0.25 from
    // the far edge give width 50 at x 160.
    const bool fromFar = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        const float w = area.width * _fillAmount;
        return {fromFar ? area.XMax() - w : area.x, area.y, w, area.height};
    }
    const float h = area.height * _fillAmount;
    return {area.x, fromFar ? area.YMax() - h : area.y, area.width, h};
}

Rect Image::AspectRect(Rect area, float spriteAspect) const {
    // Written as !(> 0) so that NaN is refused too.
    if (!preserveAspect || !(spriteAspect > 0) || !std::isfinite(spriteAspect) || area.height <= 0 || area.width <= 0)
        return area;
    const float areaAspect = area.width / area.height;
    // A 200 x 100 area with sprite aspect 4 keeps its width, gets height 50 and moves up by 25.
    if (spriteAspect > areaAspect) {
        const float h = area.width / spriteAspect;
        return {area.x, area.y + (area.height - h) * 0.5f, area.width, h};
    }
    const float w = area.height * spriteAspect;
    return {area.x + (area.width - w) * 0.5f, area.y, w, area.height};
}

} // namespace engine
