#pragma once
#include "engine/math/Color.h"

namespace engine {

class Material;

// What an image's material does to it on the canvas. A material with
// "_Hue", "_Saturation" or "_Brightness" (the round buttons' and tags' tint)
// turns the image's colour round the colour wheel by "_Hue" turns (0.5 is
// half way round, any value wraps), multiplies its saturation by
// "_Saturation" and its brightness by "_Brightness" (each result kept within
// 0..1); a missing one leaves its part as it is (0, 1, 1). Alpha stays. A
// value that is not a number counts as missing.
class CanvasMaterial {
public:
    static constexpr const char* HUE = "_Hue";
    static constexpr const char* SATURATION = "_Saturation";
    static constexpr const char* BRIGHTNESS = "_Brightness";

    CanvasMaterial() = delete;

    static Color Apply(const Material& material, Color color);
};

} // namespace engine
