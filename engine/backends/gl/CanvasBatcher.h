#pragma once
#include <cstdint>
#include <vector>
#include "engine/backends/gl/DrawStats.h"
#include "engine/backends/gl/StreamBuffers.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// Canvas geometry in screen pixels (origin bottom-left), drawn in the order
// added with one draw call: plain shapes, glyphs from the glyph page array
// and discs. Storage is kept between frames. Needs a current context for
// Init, Draw and Destroy.
class CanvasBatcher {
public:
    enum class Mode : std::uint8_t { Plain = 0, Glyph = 1, Disc = 2 };
    struct Vertex {
        float x, y;
        float u, v;
        std::uint8_t r, g, b, a;
        std::uint8_t mode, page, pad0, pad1;
    };

    CanvasBatcher() = default;
    CanvasBatcher(const CanvasBatcher&) = delete;
    CanvasBatcher& operator=(const CanvasBatcher&) = delete;

    void Init();
    void Destroy();
    void Begin();
    // Corners in order around the quad with their texture coordinates (for
    // glyphs: page coordinates; for discs: -1..1 across).
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color, Mode mode, int page = 0);
    void AddTriangle(const Vector2 (&corners)[3], const Vector2 (&uvs)[3], Color color, Mode mode);
    // A plain rect over the whole screen of `size` pixels. An opaque one
    // hides everything added before it, which is dropped; one that directly
    // follows another is blended into it, so the screen is covered once.
    void AddCover(Vector2 size, Color color);
    // Whether an opaque cover hides the whole screen: nothing under the canvas shows.
    bool covered() const { return _covered; }
    // Draws with the canvas program in use and the glyph pages bound.
    void Draw(DrawStats& stats);
    bool empty() const { return _indices.empty(); }

private:
    std::uint32_t Push(Vector2 p, Vector2 uv, Color c, Mode mode, int page);

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    StreamBuffers _buffers;
    bool _covered = false;
    // The last cover, while nothing has been added after it.
    bool _coverLast = false;
    Color _coverColor;
};

} // namespace engine
