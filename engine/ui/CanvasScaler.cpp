/*
 * Turns a screen size into the canvas scale factor, either fixed or blended from the width and
 * height ratios to a reference; unusable input gives 1.
 */
#include "engine/ui/CanvasScaler.h"
#include <cmath>
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
bool Positive(float v) { return std::isfinite(v) && v > 0; }
} // namespace

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return Positive(scaleFactor) ? scaleFactor : 1.0f;
    if (!Positive(screenWidth) || !Positive(screenHeight) || !Positive(referenceResolution.x) ||
        !Positive(referenceResolution.y))
        return 1.0f;
    // A match that is not finite falls back to the width.
    const float match = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
    // Blending the logarithms keeps a half match fair between a wide and a tall screen.
    const float logWidth = std::log2(screenWidth / referenceResolution.x);
    // Screen 2160 x 2340 on reference 1080 x 2340 with match 0.5 has logarithms 1 and 0, so the
    // factor is 2^0.5, about 1.41.
    const float logHeight = std::log2(screenHeight / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

float CanvasScaler::ScaleFactor() const {
    const World& w = World::Current();
    return ScaleFactorFor(static_cast<float>(w.screenWidth()), static_cast<float>(w.screenHeight()));
}

} // namespace engine
