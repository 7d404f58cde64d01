#include "engine/physics/internal/ShapeSweep.h"
#include <algorithm>
#include <cmath>

namespace engine::physics_internal {

namespace {

// Cross products of nearly parallel edges are left out: the face axes
// already separate such pairs, and their direction is noise.
constexpr float MIN_CROSS_SQUARED = 1e-6f;
// Halvings of the window in the search for a sphere's closest approach: far
// below a float's precision over a step.
constexpr int SEARCH_STEPS = 48;

float Radius(const btVector3 axes[3], const btVector3& half, const btVector3& axis) {
    return half.x() * std::fabs(axes[0].dot(axis)) + half.y() * std::fabs(axes[1].dot(axis)) +
        half.z() * std::fabs(axes[2].dot(axis));
}

// Narrows the spans by one axis; false once the widest is empty or outside the window.
struct Narrowing {
    const btVector3* moverAxes;
    const btVector3* otherAxes;
    btVector3 moverHalf, otherHalf, offset, motion;
    float inflate, from, to;
    ShapeSweep::Span& span;
    ShapeSweep::Span& wide;
    btVector3 enterAxis{0, 0, 0};
    float enterSlope = 0;

    static void Narrow(ShapeSweep::Span& s, float gap, float reach, float slope) {
        float lo = (gap - reach) / slope, hi = (gap + reach) / slope;
        if (lo > hi) std::swap(lo, hi);
        s.enter = std::max(s.enter, lo);
        s.exit = std::min(s.exit, hi);
    }

    bool Axis(const btVector3& axis, float length) {
        const float reach = Radius(moverAxes, moverHalf, axis) + Radius(otherAxes, otherHalf, axis);
        const float widened = reach + inflate * length;
        const float gap = offset.dot(axis);
        const float slope = motion.dot(axis);
        if (std::fabs(slope) <= 1e-12f * length) {
            // Moving along the axis's plane: apart on it, apart all along.
            if (std::fabs(gap) > reach) span.enter = ShapeSweep::FOREVER;
            return std::fabs(gap) <= widened;
        }
        const float before = span.enter;
        Narrow(span, gap, reach, slope);
        if (span.enter > before) {
            enterAxis = axis;
            enterSlope = slope;
        }
        Narrow(wide, gap, widened, slope);
        return wide.Overlaps(from, to);
    }
};

// Distance from a point to a box (0 inside it), its edges rounded by its margin.
float DistanceToBox(const btVector3& point, const SweptShape& box) {
    const btVector3 local = box.axes.transpose() * (point - box.centre);
    btVector3 out;
    for (int i = 0; i < 3; ++i) out[i] = std::max(std::fabs(local[i]) - (box.half[i] - box.margin), 0.0f);
    return out.length() - box.margin;
}

// Whether a point moving from `start` by `motion` comes within `reach` of
// the box in the window. The distance along a line to a convex shape is
// convex, so its least value in the window is found by narrowing.
bool PointNearBox(const btVector3& start, const btVector3& motion, const SweptShape& box, float reach, float from,
                  float to) {
    auto gap = [&](float t) { return DistanceToBox(start + motion * t, box) - reach; };
    if (gap(from) <= 0 || gap(to) <= 0) return true;
    float lo = from, hi = to;
    for (int i = 0; i < SEARCH_STEPS && hi - lo > 0; ++i) {
        const float a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (gap(a) <= 0 || gap(b) <= 0) return true;
        if (gap(a) < gap(b))
            hi = b;
        else
            lo = a;
    }
    return false;
}

bool SpheresMeet(const SweptShape& mover, const btVector3& motion, const SweptShape& other, float inflate, float from,
                 float to) {
    const btVector3 offset = mover.centre - other.centre;
    const float reach = mover.radius + other.radius + inflate;
    const float a = motion.length2(), b = offset.dot(motion), c = offset.length2() - reach * reach;
    if (a <= 1e-20f) return c <= 0;
    const float disc = b * b - a * c;
    if (disc < 0) return false;
    const float root = std::sqrt(disc);
    return (-b - root) / a <= to && (-b + root) / a >= from;
}

} // namespace

SweptShape SweptShape::Box(const btTransform& pose, const btVector3& half) {
    SweptShape s;
    s.centre = pose.getOrigin();
    s.axes = pose.getBasis();
    s.half = half;
    s.box = true;
    return s;
}

SweptShape SweptShape::Sphere(const btVector3& centre, float radius) {
    SweptShape s;
    s.centre = centre;
    s.half = btVector3(radius, radius, radius);
    s.radius = radius;
    s.box = false;
    return s;
}

void SweptShape::Bounds(btVector3& low, btVector3& high) const {
    btVector3 extent;
    for (int i = 0; i < 3; ++i) {
        const btVector3& row = axes[i];
        extent[i] = std::fabs(row.x()) * half.x() + std::fabs(row.y()) * half.y() + std::fabs(row.z()) * half.z();
    }
    low = centre - extent;
    high = centre + extent;
}

bool ShapeSweep::Boxes(const SweptShape& mover, const btVector3& motion, const SweptShape& other, float from, float to,
                       Span& span, float inflate, Span* widened) {
    const btVector3 a[3] = {mover.axes.getColumn(0), mover.axes.getColumn(1), mover.axes.getColumn(2)};
    const btVector3 b[3] = {other.axes.getColumn(0), other.axes.getColumn(1), other.axes.getColumn(2)};
    Span spare;
    Span& wide = widened ? *widened : spare;
    span.enter = wide.enter = -FOREVER;
    span.exit = wide.exit = FOREVER;
    Narrowing n{a,    b,  mover.half, other.half, other.centre - mover.centre, motion, widened ? inflate : 0,
                from, to, span,       wide};
    for (const btVector3& axis : a)
        if (!n.Axis(axis, 1)) return false;
    for (const btVector3& axis : b)
        if (!n.Axis(axis, 1)) return false;
    for (const btVector3& ai : a)
        for (const btVector3& bj : b) {
            const btVector3 axis = ai.cross(bj);
            const float squared = axis.length2();
            if (squared > MIN_CROSS_SQUARED && !n.Axis(axis, std::sqrt(squared))) return false;
        }
    span.normal.setZero();
    if (span.enter > -FOREVER && span.enter < FOREVER) {
        // Moving along the axis closes the gap: the normal faces the other way.
        const btVector3 unit = n.enterAxis.normalized();
        span.normal = n.enterSlope > 0 ? -unit : unit;
    }
    return true;
}

bool ShapeSweep::Meets(const SweptShape& mover, const btVector3& motion, const SweptShape& other, float inflate,
                       float from, float to) {
    // The cube around a sphere holds it: no overlap of the boxes, none of the shapes.
    Span span, wide;
    if (!Boxes(mover, motion, other, from, to, span, inflate, &wide)) return false;
    if (mover.box && other.box) return true;
    if (!mover.box && !other.box) return SpheresMeet(mover, motion, other, inflate, from, to);
    if (!mover.box) return PointNearBox(mover.centre, motion, other, mover.radius + inflate, from, to);
    // A box moving past a sphere: the sphere's centre moves the other way past the box.
    return PointNearBox(other.centre, -motion, mover, other.radius + inflate, from, to);
}

} // namespace engine::physics_internal
