#pragma once
#include "engine/backends/gl/DrawStats.h"
#include "engine/backends/gl/WorldBatcher.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Soft round shadows on a horizontal plane: under each caster an ellipse
// spanning the footprint of its box, fading out towards its rim, fainter and
// wider the higher the caster's bottom stands above the plane, and moved
// away from the light as far as the light would throw the caster's centre;
// none for a caster at or past the fade height, or wholly under the plane. All of a
// camera's shadows go out blended in one call, depth tested against what is
// already drawn, so they darken only the plane's visible pixels. Storage is
// kept between frames. Needs a current context for Init, Draw and Destroy.
class BlobShadows {
public:
    // One shadow: its centre on the plane, the ellipse's two half axes (world units) and its opacity.
    struct Blob {
        Vector3 centre, axisA, axisB;
        float alpha = 0;
    };
    // How far the light may throw a shadow across the plane per unit of height.
    static constexpr float MAX_LEAN = 1.0f;
    // How far the soft rim reaches past the footprint, as a factor of it and in world units.
    static constexpr float SPREAD = 1.15f;
    static constexpr float MARGIN = 0.1f;
    // Above the plane, so the shadow passes the depth test of the surface it lies on.
    static constexpr float LIFT = 0.02f;

    BlobShadows() = default;
    BlobShadows(const BlobShadows&) = delete;
    BlobShadows& operator=(const BlobShadows&) = delete;

    void Init();
    void Destroy();
    // Starts a camera's shadows on the plane at `planeY`, gone at `fadeHeight`
    // above it, thrown by a light shining in `lightDirection` (zero: straight down).
    void Begin(float planeY, float fadeHeight, Color color, Vector3 lightDirection);
    // A caster: its model rows (the top three rows of its affine matrix), the
    // centre and half size of its mesh in mesh units, and its opacity.
    void Add(const float (&rows)[12], Vector3 localCentre, Vector3 localHalf, float alpha);
    bool empty() const { return _batch.vertexCount() == 0; }
    // Draws with the world program in use and depth testing on.
    void Draw(DrawStats& stats);

    // The shadow a caster throws, or false when it throws none. `lean`: how
    // far the shadow moves across the plane (x, z) per unit of height.
    static bool Shape(const float (&rows)[12], Vector3 localCentre, Vector3 localHalf, float planeY, float fadeHeight,
                      Vector2 lean, Blob& out);
    // The lean of a light shining in `direction`, at most MAX_LEAN.
    static Vector2 LeanOf(Vector3 direction);

private:
    WorldBatcher _batch;
    float _planeY = 0, _fadeHeight = 0;
    Vector2 _lean;
    Color _color;
};

} // namespace engine
