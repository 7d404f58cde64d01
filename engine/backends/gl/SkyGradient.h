#pragma once
#include <cstdint>
#include <vector>
#include "engine/backends/gl/DrawStats.h"
#include "engine/backends/gl/GlProgram.h"
#include "engine/backends/gl/StreamBuffers.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// A camera's background as a vertical gradient (RenderSettings' sky): the
// colour goes by how far each pixel's view ray points up, the horizon colour
// at and below the horizon, the top colour straight up. Only the part of the
// viewport above the horizon is drawn, at the far plane, so with depth
// testing it shades just the pixels nothing else has covered there; the
// viewport is cleared to the horizon colour for the rest. Needs a current
// context for Init, Draw and Destroy.
class SkyGradient {
public:
    SkyGradient() = default;
    SkyGradient(const SkyGradient&) = delete;
    SkyGradient& operator=(const SkyGradient&) = delete;

    Result<void> Init(bool gles);
    void Destroy();
    // Draws behind what the camera's viewport already holds; depth testing
    // must be on. Leaves depth writes on and blending off.
    void Draw(const Camera& camera, Color horizon, Color top, DrawStats& stats);

private:
    GlProgram _program;
    int _centre = -1, _right = -1, _up = -1, _horizon = -1, _top = -1;
    StreamBuffers _buffers;
    // The viewport above the horizon, in normalised device coordinates.
    std::vector<Vector2> _polygon;
    std::vector<std::uint32_t> _indices;
};

} // namespace engine
