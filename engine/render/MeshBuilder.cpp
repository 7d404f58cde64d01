/*
 * Breaks each shape into triangles and appends them to a MeshData. Shape methods compute corners
 * in shape space and pass them to Triangle, directly or through Quad, Disc or Lathe; Triangle has
 * Emit place and store them, then writes the indices. Colour, paint flag and pose are shared state
 * read as each triangle is written, so set them before adding a shape. Larger shapes first ask
 * Room for all the vertices they could need, so they cannot stop halfway.
 */
#include "engine/render/MeshBuilder.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128. NaN fails the
// first test and becomes 0.
std::uint8_t Channel(float v) {
    v = v > 0 ? (v < 1 ? v : 1) : 0;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

Vector3 PositionOf(const MeshData::Vertex& v) { return {v.x, v.y, v.z}; }

} // namespace

void MeshBuilder::SetPose(Vector3 offset, Quaternion rotation, Vector3 scale) {
    _offset = offset;
    _rotation = rotation;
    _scale = scale;
}

Vector3 MeshBuilder::Place(Vector3 p) const { return _offset + _rotation * Vector3::Scale(p, _scale); }

// A refusal is counted, so call this before the first vertex. With at most 65535 vertices the
// highest index is 65534, which fits 16 bits.
bool MeshBuilder::Room(std::size_t vertices) {
    if (_out.vertices.size() + vertices <= MeshData::MAX_VERTICES) return true;
    ++_overflowed;
    return false;
}

// Call only after Room has agreed, because the index is narrowed to 16 bits unchecked. The
// colour's own alpha is ignored; that byte carries the paint flag.
std::uint16_t MeshBuilder::Emit(Vector3 p, Color c) {
    const Vector3 w = Place(p);
    _out.vertices.push_back(
        {w.x, w.y, w.z, Channel(c.r), Channel(c.g), Channel(c.b), static_cast<std::uint8_t>(_paint ? 255 : 0)});
    return static_cast<std::uint16_t>(_out.vertices.size() - 1);
}

// Corners may come in either order, since `outward` settles the winding. With no pose, (0,0,0),
// (1,0,0), (1,1,0) facing -z have a cross product of +z, so the dot product is -1 and the order
// stays.
void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    if (!Room(3)) return;
    const std::uint16_t ia = Emit(a, _color), ib = Emit(b, _color), ic = Emit(c, _color);
    // The outward side is placed like a normal: inverse scale, then rotation.
    auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
    const Vector3 n =
        _rotation * Vector3{outward.x * inv(_scale.x), outward.y * inv(_scale.y), outward.z * inv(_scale.z)};
    // Uses the placed corners, so a negative scale that mirrors the face is seen here and
    // corrected by the flip.
    const Vector3 pa = PositionOf(_out.vertices[ia]), pb = PositionOf(_out.vertices[ib]),
                  pc = PositionOf(_out.vertices[ic]);
    // On screen a front face runs counter-clockwise, which in these
    // left-handed axes puts its cross product on the inner side.
    const bool flip = Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), n) > 0;
    _out.indices.push_back(ia);
    _out.indices.push_back(flip ? ic : ib);
    _out.indices.push_back(flip ? ib : ic);
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
}

void MeshBuilder::Box(Vector3 center, Vector3 size) {
    if (!Room(36)) return;
    const Vector3 h = size * 0.5f;
    auto p = [&](float sx, float sy, float sz) { return center + Vector3{sx * h.x, sy * h.y, sz * h.z}; };
    Quad(p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), Vector3::Back());
    Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), Vector3::Forward());
    Quad(p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), p(-1, -1, 1), Vector3::Left());
    Quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), Vector3::Right());
    Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), Vector3::Down());
    Quad(p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), Vector3::Up());
}

void MeshBuilder::Frustum(Vector3 base, float bottomRadius, float topRadius, float height, int segments, bool capBottom,
                          bool capTop) {
    segments = std::max(3, segments);
    // Per segment, 6 vertices for the side and 3 for each cap; cones and open ends use fewer.
    if (!Room(static_cast<std::size_t>(segments) * 12)) return;
    const float step = 2.0f * Mathf::PI / static_cast<float>(segments);
    const float slope = bottomRadius - topRadius;
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        const Vector3 mid = (d0 + d1) * 0.5f;
        // Perpendicular to the slanted side: radii 2 and 1 with height 3 give about 3 outwards and
        // 1 up. Only the sign of its dot product matters, so it is not normalised.
        const Vector3 side{mid.x * height, slope, mid.z * height};
        const Vector3 b0 = base + d0 * bottomRadius, b1 = base + d1 * bottomRadius;
        const Vector3 t0 = base + d0 * topRadius + Vector3{0, height, 0},
                      t1 = base + d1 * topRadius + Vector3{0, height, 0};
        // At a radius of 0 two corners of the quad coincide, so one triangle is enough.
        if (topRadius <= 0)
            Triangle(b0, b1, t0, side);
        else if (bottomRadius <= 0)
            Triangle(b0, t1, t0, side);
        else
            Quad(b0, b1, t1, t0, side);
        if (capBottom && bottomRadius > 0) Triangle(base, b0, b1, Vector3::Down());
        if (capTop && topRadius > 0) Triangle(base + Vector3{0, height, 0}, t0, t1, Vector3::Up());
    }
}

// A fan round the centre; the rim runs the same way for either side, and `outward` picks the
// winding.
void MeshBuilder::Disc(Vector3 center, float radius, int segments, Vector3 outward) {
    segments = std::max(3, segments);
    if (!Room(static_cast<std::size_t>(segments) * 3)) return;
    const float step = 2.0f * Mathf::PI / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        Triangle(center, center + Vector3{std::cos(a0), 0, std::sin(a0)} * radius,
                 center + Vector3{std::cos(a1), 0, std::sin(a1)} * radius, outward);
    }
}

void MeshBuilder::Lathe(std::span<const Vector2> profile, Vector3 base, int segments, bool capEnds) {
    if (profile.size() < 2) return;
    segments = std::max(3, segments);
    // The bands need (size - 1) * 6 per segment and two caps 6 more, so one band is spare.
    if (!Room((profile.size() + 1) * static_cast<std::size_t>(segments) * 6)) return;
    const float step = 2.0f * Mathf::PI / static_cast<float>(segments);
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        // A radius this small is the axis itself (cos of a right angle is not quite 0).
        auto onAxis = [](Vector2 p) { return p.x < 1e-5f ? Vector2{0, p.y} : p; };
        const Vector2 p0 = onAxis(profile[k]), p1 = onAxis(profile[k + 1]);
        // The profile runs bottom to top, so its outer side is the segment turned clockwise.
        const Vector2 n{p1.y - p0.y, -(p1.x - p0.x)};
        for (int i = 0; i < segments; ++i) {
            const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
            const float am = (a0 + a1) * 0.5f;
            auto at = [&](Vector2 p, float a) { return base + Vector3{p.x * std::cos(a), p.y, p.x * std::sin(a)}; };
            // The profile normal turned to the middle of the segment: a wall from (1, 0) to (1, 2)
            // has n = (2, 0), straight out from the axis.
            const Vector3 out{n.x * std::cos(am), n.y, n.x * std::sin(am)};
            if (p0.x <= 0)
                Triangle(at(p0, a0), at(p1, a1), at(p1, a0), out);
            else if (p1.x <= 0)
                Triangle(at(p0, a0), at(p0, a1), at(p1, a0), out);
            else
                Quad(at(p0, a0), at(p0, a1), at(p1, a1), at(p1, a0), out);
        }
    }
    if (!capEnds) return;
    const Vector2 first = profile.front(), last = profile.back();
    if (first.x > 1e-5f) Disc(base + Vector3{0, first.y, 0}, first.x, segments, Vector3::Down());
    if (last.x > 1e-5f) Disc(base + Vector3{0, last.y, 0}, last.x, segments, Vector3::Up());
}

void MeshBuilder::Ellipsoid(Vector3 center, Vector3 radii, int rings, int segments, float yMin, float yMax,
                            Color capColor) {
    rings = std::max(2, rings);
    // Covers the lathe's own request of (rings + 2) * segments * 6 plus both caps. It comes before
    // the pose and colour change, so returning here leaves them intact.
    if (!Room((static_cast<std::size_t>(rings) + 3) * static_cast<std::size_t>(std::max(3, segments)) * 6)) return;
    yMin = Mathf::Clamp(yMin, -1.0f, 1.0f);
    yMax = Mathf::Clamp(yMax, yMin, 1.0f);
    const float phi0 = std::asin(yMin), phi1 = std::asin(yMax);
    std::vector<Vector2> profile;
    profile.reserve(static_cast<std::size_t>(rings) + 1);
    for (int i = 0; i <= rings; ++i) {
        // Even steps in angle, not height: yMin 0, yMax 1 and 2 rings give y = 0, 0.707 and 1.
        const float phi = phi0 + (phi1 - phi0) * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({std::cos(phi), std::sin(phi)});
    }
    // Shaped on a unit sphere, stretched by the radii through the pose.
    const Vector3 offset = _offset;
    const Quaternion rotation = _rotation;
    const Vector3 scale = _scale;
    // Place(center) still runs with the old pose, so a unit point p lands where the old pose would
    // put center + radii * p.
    SetPose(Place(center), rotation, Vector3::Scale(scale, radii));
    const Color skin = _color;
    const bool paint = _paint;
    Lathe(profile, Vector3::Zero(), segments, false);
    // Cut faces show the inside, a detail.
    SetColor(capColor);
    if (yMin > -1) Disc({0, profile.front().y, 0}, profile.front().x, segments, Vector3::Down());
    if (yMax < 1) Disc({0, profile.back().y, 0}, profile.back().x, segments, Vector3::Up());
    // The caller's colour and pose must be back before its next shape.
    SetColor(skin, paint);
    SetPose(offset, rotation, scale);
}

void MeshBuilder::Prism(std::span<const Vector2> polygon, float z0, float z1) {
    const std::size_t n = polygon.size();
    if (n < 3) return;
    // Sides take n * 6 and caps (n - 2) * 6: a pentagon uses 30 + 18 = 48 of 60.
    if (!Room(n * 12)) return;
    // A fan from corner 0 covers only a convex polygon correctly. z0 must be the lower end, as its
    // face is turned to -z.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Vector2 a = polygon[0], b = polygon[i], c = polygon[i + 1];
        Triangle({a.x, a.y, z0}, {b.x, b.y, z0}, {c.x, c.y, z0}, Vector3::Back());
        Triangle({a.x, a.y, z1}, {b.x, b.y, z1}, {c.x, c.y, z1}, Vector3::Forward());
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo closes the outline. An edge from (0, 0) to (1, 0) gives out = (0, -1, 0).
        const Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        // Counter-clockwise polygon: the outer side of an edge is to its right.
        const Vector3 out{b.y - a.y, -(b.x - a.x), 0};
        Quad({a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}, out);
    }
}

} // namespace engine
