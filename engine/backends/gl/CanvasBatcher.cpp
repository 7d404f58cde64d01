#include "engine/backends/gl/CanvasBatcher.h"
#include "engine/backends/gl/GlApi.h"
#include <algorithm>
#include <cstddef>

namespace engine {

namespace {
// At or above this alpha a cover hides what is under it.
constexpr float OPAQUE = 0.999f;

// Two layers blended one after the other are one of their combined opacity:
// a2 c2 + (1 - a2)(a1 c1 + (1 - a1) s) = A C + (1 - A) s, with A = 1 - (1 - a1)(1 - a2).
Color Layered(Color under, Color over) {
    const float a = 1 - (1 - under.a) * (1 - over.a);
    if (a <= 0) return Color::Clear();
    auto mix = [&](float u, float o) { return (over.a * o + (1 - over.a) * under.a * u) / a; };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), a};
}

std::uint8_t Channel(float v) {
    v = v > 0 ? (v < 1 ? v : 1) : 0;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}
} // namespace

void CanvasBatcher::Init() {
    static constexpr StreamBuffers::Attribute LAYOUT[] = {
        {0, 2, GL_FLOAT, false, offsetof(Vertex, x)},
        {1, 2, GL_FLOAT, false, offsetof(Vertex, u)},
        {2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, r)},
        {3, 2, GL_UNSIGNED_BYTE, false, offsetof(Vertex, mode)},
    };
    _buffers.Init(LAYOUT, sizeof(Vertex));
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

void CanvasBatcher::Destroy() { _buffers.Destroy(); }

void CanvasBatcher::Begin() {
    _vertices.clear();
    _indices.clear();
    _covered = false;
    _coverLast = false;
}

std::uint32_t CanvasBatcher::Push(Vector2 p, Vector2 uv, Color c, Mode mode, int page) {
    _vertices.push_back({p.x, p.y, uv.x, uv.y, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a),
                         static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(std::clamp(page, 0, 255)), 0, 0});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void CanvasBatcher::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color, Mode mode, int page) {
    _coverLast = false;
    const std::uint32_t a = Push(corners[0], uvs[0], color, mode, page);
    for (int i = 1; i < 4; ++i) Push(corners[i], uvs[i], color, mode, page);
    _indices.insert(_indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
}

void CanvasBatcher::AddTriangle(const Vector2 (&corners)[3], const Vector2 (&uvs)[3], Color color, Mode mode) {
    _coverLast = false;
    const std::uint32_t i = Push(corners[0], uvs[0], color, mode, 0);
    Push(corners[1], uvs[1], color, mode, 0);
    Push(corners[2], uvs[2], color, mode, 0);
    _indices.insert(_indices.end(), {i, i + 1, i + 2});
}

void CanvasBatcher::AddCover(Vector2 size, Color color) {
    if (_coverLast) {
        // The last cover is the last quad: it gives way to one of both colours.
        color = Layered(_coverColor, color);
        _vertices.resize(_vertices.size() - 4);
        _indices.resize(_indices.size() - 6);
    }
    if (color.a >= OPAQUE) {
        // Nothing drawn so far would show.
        Begin();
        _covered = true;
    }
    const Vector2 corners[4] = {{0, 0}, {0, size.y}, size, {size.x, 0}};
    const Vector2 uvs[4] = {};
    AddQuad(corners, uvs, color, Mode::Plain);
    _coverLast = true;
    _coverColor = color;
}

void CanvasBatcher::Draw(DrawStats& stats) {
    if (_indices.empty()) return;
    _buffers.Draw(_vertices.data(), _vertices.size() * sizeof(Vertex), _indices);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(_indices.size() / 3);
    stats.canvasQuads += static_cast<int>(_indices.size() / 6);
}

} // namespace engine
