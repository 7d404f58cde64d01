#pragma once
#include "engine/math/Color.h"

namespace engine {

// The scene-wide drawing settings, read by the drawing backend for each
// camera: fog and the ambient light. Process-wide; put back to the defaults
// by StaticResets::ResetAll (and Reset).
class RenderSettings {
public:
    enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    // Exponential modes: density per world unit.
    static float fogDensity;
    // Linear mode: world distances where the fog starts and is complete.
    static float fogStartDistance;
    static float fogEndDistance;
    static Color ambientLight;

    static void Reset();
};

} // namespace engine
