#pragma once
#include <memory>
#include <string>
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A rectangle drawn with a sprite (by name; empty draws plain colour). A
// Filled image shows only fillAmount of itself, cut along fillMethod from
// fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left, sweeping clockwise or not.
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    std::string sprite;
    // How the canvas draws the image beyond its colour (a hue, saturation and
    // brightness tint); none draws the plain colour. Shared with whoever set it.
    std::shared_ptr<Material> material;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Fits the sprite's aspect inside the rect instead of stretching it.
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1; NaN reads as 0.
    void SetFillAmount(float value);

    // The part of `area` a Simple or linearly Filled image covers (a radial
    // fill covers the whole area, cut by the drawer).
    Rect FilledRect(Rect area) const;
    // The largest rect of aspect `spriteAspect` (width / height) centred in
    // `area` when preserveAspect is on; `area` otherwise or for a bad aspect.
    Rect AspectRect(Rect area, float spriteAspect) const;

private:
    float _fillAmount = 1;
};

} // namespace engine
