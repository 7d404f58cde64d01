#pragma once
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>
#include <BulletDynamics/ConstraintSolver/btContactSolverInfo.h>
#include <LinearMath/btVector3.h>

namespace engine::physics_internal {

// Solves the contacts of a body that cannot turn against solids that do not
// yield (static colliders, kinematic bodies) as the simulation's
// sequential-impulse solver does: per point a push along the normal that
// never pulls, bounciness judged on the approach before this step's forces,
// the push out of a shallow overlap in the velocity and out of a deep one in
// the position, friction against the slide within the point's push, the solver's iterations
// and its warm start from the impulses a kept point found last step (which
// are written back to the points). Axis locks scale every push, as there.
class ContactSolver {
public:
    struct Point {
        // Read for its gap, combined bounciness and friction and last
        // impulses; written with this step's (per unit mass: only this
        // solver reads them).
        btManifoldPoint* point = nullptr;
        // Unit normal from the solid toward the body.
        btVector3 out{0, 0, 0};
        // The solid's velocity at the point.
        btVector3 solidVelocity{0, 0, 0};
    };

    static constexpr int MAX_POINTS = 16;

    // `velocity` is the body's velocity after this step's forces (changed in
    // place), `unforced` before them; `factor` its linear axis locks.
    // Returns the displacement that takes the body out of deep overlaps.
    static btVector3 Solve(const btContactSolverInfo& info, float dt, const btVector3& factor, btVector3& velocity,
                           const btVector3& unforced, const Point* points, int count);
};

} // namespace engine::physics_internal
