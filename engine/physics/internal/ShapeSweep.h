#pragma once
#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::physics_internal {

// A box or a sphere in world space. A box has a centre, axes (the basis's
// columns) and half sizes; a sphere a centre and a radius (its axes and
// half sizes are those of the cube around it).
struct SweptShape {
    btVector3 centre{0, 0, 0};
    btMatrix3x3 axes = btMatrix3x3::getIdentity();
    btVector3 half{0, 0, 0};
    float radius = 0;
    // How far a box's edges are rounded where it meets a sphere (as the
    // simulation rounds them there; two boxes meet by their sharp edges).
    float margin = 0;
    bool box = true;

    static SweptShape Box(const btTransform& pose, const btVector3& half);
    static SweptShape Sphere(const btVector3& centre, float radius);
    // The world-axis bounds.
    void Bounds(btVector3& low, btVector3& high) const;
};

// Whether, and when, a shape moving in a straight line overlaps a resting
// one (touching counts). Fractions are of the move: 0 where it starts, 1
// where it ends.
class ShapeSweep {
public:
    struct Span {
        float enter = 0;
        float exit = 0;
        // Unit normal of the face first crossed at `enter`, pointing from
        // the resting box toward the moving one (zero when the boxes
        // overlap all along the line of the move).
        btVector3 normal{0, 0, 0};

        // Whether the shapes overlap at some fraction in `from`..`to`.
        bool Overlaps(float from, float to) const { return enter <= exit && enter <= to && exit >= from; }
    };

    // Two boxes, by their separating axes (the three face normals of each
    // and the nine cross products of their edges), which for boxes are
    // exact: the span of the (endless) line of the move where they overlap
    // (FOREVER stands for "at any time"), and in `widened`, when given, the
    // span where they come within `inflate` of each other. False when the
    // widest of the two has no fraction in `from`..`to`.
    static bool Boxes(const SweptShape& mover, const btVector3& motion, const SweptShape& other, float from, float to,
                      Span& span, float inflate = 0, Span* widened = nullptr);
    // Any two shapes: whether they come within `inflate` of each other at
    // some fraction in `from`..`to`.
    static bool Meets(const SweptShape& mover, const btVector3& motion, const SweptShape& other, float inflate,
                      float from, float to);

    static constexpr float FOREVER = 1e30f;
};

} // namespace engine::physics_internal
