#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// The scene-wide drawing settings, read by the drawing backend for each
// camera: fog, the light, the sky and the shadows. Process-wide; put back to
// the defaults by StaticResets::ResetAll (and Reset).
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
    // Ambient light from above and from below, blended by how far a surface
    // turns up or down; added to ambientLight.
    static Color ambientSkyColor;
    static Color ambientGroundColor;

    // The directional light: the direction it shines in (world; any length,
    // zero for none) and its colour.
    static Vector3 lightDirection;
    static Color lightColor;
    // How far the light reaches round past the edge of the lit side, 0 to 1:
    // 0 lights only surfaces turned towards it, 1 shades softly all the way
    // round to the side turned away.
    static float lightWrap;

    // The first camera's background as a vertical gradient instead of its
    // background colour, wherever nothing else is drawn: skyHorizonColor at
    // and below the horizon, rising to skyTopColor straight up.
    static bool sky;
    static Color skyHorizonColor;
    static Color skyTopColor;

    // Soft round shadows on the horizontal plane at shadowPlaneHeight under
    // every mesh renderer that casts shadows. shadowColor's alpha is their
    // strength for a caster resting on the plane; they fade out as the
    // caster rises to shadowFadeHeight above it.
    static bool shadows;
    static Color shadowColor;
    static float shadowPlaneHeight;
    static float shadowFadeHeight;

    static void Reset();
};

} // namespace engine
