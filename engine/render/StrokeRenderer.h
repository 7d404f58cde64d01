#pragma once
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A renderer drawn as a ribbon along points (lines, trails): its width and
// colour run from the start values at one end to the end values at the
// other; each kind says which end its t = 0 is.
class StrokeRenderer : public Renderer {
public:
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();

    // Width and colour at t along the stroke, 0 at its start, 1 at its end.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;
};

} // namespace engine
