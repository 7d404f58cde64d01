/*
 * Builds the convex region a knife's centre may occupy while its turned box touches another turned
 * box, then answers segment and point queries against it. Touching fills the vertices, unit
 * normals, offsets and bounds together, and both queries read them without changing them. An
 * edge's offset is its normal dotted with a vertex on it, so a point's own dot product minus the
 * offset is positive outside that edge and negative inside.
 */
#include "app/GroundPolygon.h"
#include <algorithm>
#include <cmath>
#include "engine/math/Mathf.h"

using engine::Vector2;

namespace {

// A rectangle's corner in the ground plane: local (x, z) turned by the yaw.
Vector2 Turned(Vector2 local, float yawDegrees) {
    // At yaw 90 the cosine is 0 and the sine 1, so local (0, 1) becomes (1, 0): +z turns toward
    // +x.
    const float r = yawDegrees * engine::Mathf::DEG2RAD;
    const float c = std::cos(r), s = std::sin(r);
    return {local.x * c + local.y * s, -local.x * s + local.y * c};
}

// Twice the signed area of triangle o, a, b: positive for a left turn at a, near zero when the
// three are in line.
float Turn(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

} // namespace

// Unturned half extents (2.5, 0.25) and (0.15, 0.4) give a rectangle of half extents (2.65, 0.65).
GroundPolygon GroundPolygon::Touching(const Rect& box, const Rect& knife) {
    // The sum of two rectangles has at most eight corners; take the hull of
    // the sixteen corner sums.
    std::array<Vector2, 16> points;
    std::size_t n = 0;
    for (float bx : {-1.0f, 1.0f})
        for (float bz : {-1.0f, 1.0f})
            for (float kx : {-1.0f, 1.0f})
                for (float kz : {-1.0f, 1.0f})
                    points[n++] = box.center + Turned({box.half.x * bx, box.half.y * bz}, box.yaw) +
                        Turned({knife.half.x * kx, knife.half.y * kz}, knife.yaw);
    // The chain needs the points ordered by x, then y, so that each pass runs from one extreme
    // point to the other.
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain, counter-clockwise, collinear points dropped.
    std::array<Vector2, 32> hull;
    int k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], points[i]) <= 1e-7f) --k;
        hull[static_cast<std::size_t>(k++)] = points[i];
    }
    // The second pass starts below the last sorted point, which is already on the hull; `lower`
    // keeps it from popping the first pass's points.
    for (int i = static_cast<int>(points.size()) - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[static_cast<std::size_t>(i)]) <= 1e-7f) --k;
        hull[static_cast<std::size_t>(k++)] = points[static_cast<std::size_t>(i)];
    }
    GroundPolygon p;
    // The chain ends by repeating its first point, so k - 1 vertices are distinct and hull[i + 1]
    // closes the last edge.
    p._count = std::min(k - 1, MAX_VERTICES);
    p._min = p._max = hull[0];
    for (int i = 0; i < p._count; ++i) {
        const Vector2 a = hull[static_cast<std::size_t>(i)], b = hull[static_cast<std::size_t>(i + 1)];
        const auto at = static_cast<std::size_t>(i);
        p._vertices[at] = a;
        // Counter-clockwise: the outward normal is the edge turned clockwise.
        p._normals[at] = Vector2{b.y - a.y, a.x - b.x}.Normalized();
        p._offsets[at] = Vector2::Dot(p._normals[at], a);
        p._min = {std::min(p._min.x, a.x), std::min(p._min.y, a.y)};
        p._max = {std::max(p._max.x, a.x), std::max(p._max.y, a.y)};
    }
    return p;
}

// Clips the segment against each edge in turn, narrowing enter..exit. For a square of half extent
// 1 and a segment from (-3, 0) to (1, 0), the left edge gives t = 2 / 4 = 0.5 and the right edge t
// = 1.
GroundPolygon::Crossing GroundPolygon::Cross(Vector2 a, Vector2 b, Vector2 shift) const {
    Crossing c;
    // Moving the segment back by `shift` equals moving the polygon forward, and leaves the stored
    // edges as they are.
    a -= shift;
    b -= shift;
    if (std::max(a.x, b.x) < _min.x || std::min(a.x, b.x) > _max.x || std::max(a.y, b.y) < _min.y ||
        std::min(a.y, b.y) > _max.y)
        return c;
    const Vector2 d = b - a;
    float enter = 0, exit = 1;
    int entering = -1;
    for (int i = 0; i < _count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const float outside = Vector2::Dot(_normals[at], a) - _offsets[at];
        const float along = Vector2::Dot(_normals[at], d);
        // A segment parallel to an edge cannot cross it: it misses if it lies outside, otherwise
        // this edge sets no limit and the division is avoided.
        if (std::fabs(along) < 1e-9f) {
            if (outside > 0) return c;
            continue;
        }
        const float t = -outside / along;
        if (along < 0) {
            // A start inside gives negative t here, so enter stays 0 and no entering edge is
            // recorded.
            if (t > enter) {
                enter = t;
                entering = i;
            }
        } else {
            exit = std::min(exit, t);
        }
        if (enter > exit) return c;
    }
    c.hit = true;
    c.enter = enter;
    c.exit = exit;
    if (entering >= 0) c.normal = _normals[static_cast<std::size_t>(entering)];
    return c;
}

// The smallest distance to an edge wins. With half extents (2.65, 0.65), the point (2.5, 0) yields
// depth 0.15 and normal (1, 0).
Vector2 GroundPolygon::NearestExit(Vector2 p, float& depth) const {
    depth = 1e30f;
    Vector2 normal;
    for (int i = 0; i < _count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const float d = _offsets[at] - Vector2::Dot(_normals[at], p);
        if (d < depth) {
            depth = d;
            normal = _normals[at];
        }
    }
    return normal;
}
