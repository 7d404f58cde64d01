#pragma once
#include <cstdint>
#include <span>
#include <vector>
#include "engine/backends/gl/DrawStats.h"
#include "engine/backends/gl/StreamBuffers.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Blended, unlit geometry in the world for one camera: ribbons (lines and
// trails turned to face the camera), flat quads (sprites) and round
// camera-facing particles, all in one buffer and one draw call. Storage is
// kept between frames. Needs a current context for Init, Draw and Destroy.
class WorldBatcher {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        std::uint8_t r, g, b, a;
        // The squared radius where a disc's rim starts fading.
        float edge;
    };
    // One point of a ribbon: where, how wide (world units) and what colour.
    struct RibbonPoint {
        Vector3 position;
        float width;
        Color color;
    };

    WorldBatcher() = default;
    WorldBatcher(const WorldBatcher&) = delete;
    WorldBatcher& operator=(const WorldBatcher&) = delete;

    void Init();
    void Destroy();

    // Starts a pass for a camera at `eye`, looking along `forward` with the
    // given right and up axes (orthographic cameras face along `forward`).
    void Begin(Vector3 eye, Vector3 forward, Vector3 right, Vector3 up, bool orthographic);
    // A strip through the points, turned about its own line towards the camera.
    void AddRibbon(std::span<const RibbonPoint> points);
    // A flat quad given by its corners in order; `round` cuts it to the inscribed disc.
    void AddQuad(const Vector3 (&corners)[4], Color color, bool round);
    // The disc inscribed in the quad, fading all the way from its centre to its rim.
    void AddSoftDisc(const Vector3 (&corners)[4], Color color);
    // Gives the last quad's two bottom corners (the second and third when
    // `flipped`) this colour: a streak fading along the quad.
    void FadeLastQuad(Color faded, bool flipped);
    // A camera-facing disc `size` across.
    void AddBillboard(Vector3 center, float size, Color color);
    // Draws with the world program in use, blended, without writing depth.
    void Draw(DrawStats& stats);

    std::size_t vertexCount() const { return _vertices.size(); }

private:
    void Push(Vector3 p, Vector2 shape, Color c, float edge = ROUND_EDGE);
    void AddShape(const Vector3 (&corners)[4], Color color, bool round, float edge);

    // Round particles keep a crisp rim.
    static constexpr float ROUND_EDGE = 0.72f;

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    Vector3 _eye, _forward, _right, _up;
    bool _orthographic = false;
    StreamBuffers _buffers;
};

} // namespace engine
