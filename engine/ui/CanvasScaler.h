#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

// Sizes the canvas on its object: with ScaleWithScreenSize, one canvas unit
// is ScaleFactor() pixels, blending the width ratio and the height ratio to
// the reference resolution in log space by matchWidthOrHeight (0 width, 1
// height). With ConstantPixelSize the factor is scaleFactor as it stands.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    static constexpr float REFERENCE_WIDTH = 1080;
    static constexpr float REFERENCE_HEIGHT = 2340;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    // Clamped to 0..1 when used.
    float matchWidthOrHeight = 0;
    // ConstantPixelSize only.
    float scaleFactor = 1;

    // Pixels per canvas unit for a screen of this size; 1 for sizes or a
    // reference that are not positive (never 0, never NaN).
    float ScaleFactorFor(float screenWidth, float screenHeight) const;
    // The same for the current world's screen.
    float ScaleFactor() const;
};

} // namespace engine
