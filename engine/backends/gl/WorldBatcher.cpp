/*
 * Collects ribbons, quads, discs and billboards in world space into one triangle list and draws it
 * with a single blended call. Begin empties the list and stores the camera axes that ribbons and
 * billboards turn towards, the Add methods append to it, and Draw uploads it without emptying it.
 * Depth writes are off during the draw, so the shapes do not hide one another and blend in the
 * order they were added.
 */
#include "engine/backends/gl/WorldBatcher.h"
#include "engine/backends/gl/GlApi.h"
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. NaN fails the first
// comparison and becomes 0, which keeps the cast in range.
std::uint8_t Channel(float v) {
    v = v > 0 ? (v < 1 ? v : 1) : 0;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

// The fallback covers vectors too short to give a direction, such as the step between two ribbon
// points at the same place.
Vector3 Normalized(Vector3 v, Vector3 fallback) {
    const float m = v.Magnitude();
    return m > 1e-6f ? v / m : fallback;
}

} // namespace

void WorldBatcher::Init() {
    static constexpr StreamBuffers::Attribute LAYOUT[] = {
        {0, 3, GL_FLOAT, false, offsetof(Vertex, x)},
        {1, 2, GL_FLOAT, false, offsetof(Vertex, u)},
        {2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, r)},
        {3, 1, GL_FLOAT, false, offsetof(Vertex, edge)},
    };
    _buffers.Init(LAYOUT, sizeof(Vertex));
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

void WorldBatcher::Destroy() { _buffers.Destroy(); }

void WorldBatcher::Begin(Vector3 eye, Vector3 forward, Vector3 right, Vector3 up, bool orthographic) {
    _vertices.clear();
    _indices.clear();
    _eye = eye;
    _forward = forward;
    _right = right;
    _up = up;
    _orthographic = orthographic;
}

void WorldBatcher::Push(Vector3 p, Vector2 shape, Color c, float edge) {
    _vertices.push_back(
        {p.x, p.y, p.z, shape.x, shape.y, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a), edge});
}

void WorldBatcher::AddRibbon(std::span<const RibbonPoint> points) {
    const std::size_t n = points.size();
    if (n < 2) return;
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = points[i].position;
        // An end point stands in for its missing neighbour. Inner points take the direction from
        // the previous point to the next, so the segments on both sides share one pair of vertices
        // and join without a gap.
        const Vector3 prev = points[i == 0 ? 0 : i - 1].position;
        const Vector3 next = points[i + 1 < n ? i + 1 : n - 1].position;
        const Vector3 tangent = Normalized(next - prev, _right);
        // Orthographic view rays are parallel, so every point faces straight back along the view;
        // in perspective each point turns to the eye itself.
        const Vector3 toEye = _orthographic ? -_forward : Normalized(_eye - p, -_forward);
        // The cross product vanishes where the ribbon runs straight at the eye, and _up then gives
        // it a width.
        const Vector3 side = Normalized(Vector3::Cross(tangent, toEye), _up) * (points[i].width * 0.5f);
        Push(p - side, {0, 0}, points[i].color);
        Push(p + side, {0, 0}, points[i].color);
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        // Point i owns vertices base + 2i and the one after it: with base 10 and i = 1, the
        // triangles are 12, 13, 15 and 12, 15, 14.
        const std::uint32_t a = base + 2 * i;
        _indices.insert(_indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void WorldBatcher::AddQuad(const Vector3 (&corners)[4], Color color, bool round) {
    AddShape(corners, color, round, ROUND_EDGE);
}

void WorldBatcher::AddSoftDisc(const Vector3 (&corners)[4], Color color) { AddShape(corners, color, true, 0); }

void WorldBatcher::AddShape(const Vector3 (&corners)[4], Color color, bool round, float edge) {
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    const Vector2 shape[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    // Plain quads get (0, 0) at every corner, so the interpolated shape stays 0 across them, while
    // round ones run from -1 to 1 each way.
    for (int i = 0; i < 4; ++i) Push(corners[i], round ? shape[i] : Vector2{0, 0}, color, edge);
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void WorldBatcher::FadeLastQuad(Color faded, bool flipped) {
    // The last four vertices are recoloured whatever shape they came from, so this must directly
    // follow the quad it fades.
    if (_vertices.size() < 4) return;
    Vertex* q = &_vertices[_vertices.size() - 4];
    // Corners run bottom-left, top-left, top-right, bottom-right.
    Vertex& a = flipped ? q[1] : q[0];
    Vertex& b = flipped ? q[2] : q[3];
    for (Vertex* v : {&a, &b}) {
        v->r = Channel(faded.r);
        v->g = Channel(faded.g);
        v->b = Channel(faded.b);
        v->a = Channel(faded.a);
    }
}

void WorldBatcher::AddBillboard(Vector3 center, float size, Color color) {
    // `size` is the full side, so a size of 2 reaches 1 unit from the centre along each axis.
    const Vector3 r = _right * (size * 0.5f), u = _up * (size * 0.5f);
    const Vector3 corners[4] = {center - r - u, center - r + u, center + r + u, center + r - u};
    AddQuad(corners, color, true);
}

void WorldBatcher::Draw(DrawStats& stats) {
    if (_indices.empty()) return;
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    _buffers.Draw(_vertices.data(), _vertices.size() * sizeof(Vertex), _indices);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(_indices.size() / 3);
    stats.worldQuads += static_cast<int>(_vertices.size() / 4);
}

} // namespace engine
