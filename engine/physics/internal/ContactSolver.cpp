#include "engine/physics/internal/ContactSolver.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <LinearMath/btVector3.h>

namespace engine::physics_internal {

namespace {

// One point's rows, in velocity units (impulse times inverse mass), as the
// solver keeps them: the normal push (with its part of a deep overlap kept
// apart as a push of the position) and the friction along the slide.
struct Row {
    btVector3 normal;
    btVector3 tangent;
    float target = 0;
    float pushTarget = 0;
    float pushed = 0;
    float applied = 0;
    float slideTarget = 0;
    float slid = 0;
    float friction = 0;
};

// One row that pushes and never pulls: the impulse that brings the
// velocity along the normal to the target, its total kept at or above zero.
// Returns whether it changed anything.
bool PushRow(const btVector3& normal, float target, float relax, const btVector3& factor, float& total,
             btVector3& velocity) {
    float delta = target - relax * normal.dot(velocity);
    const float sum = std::max(total + delta, 0.0f);
    delta = sum - total;
    total = sum;
    velocity += factor * normal * delta;
    return delta != 0;
}

// Along the first tangent the solver picks for a normal when nothing slides.
btVector3 AnyTangent(const btVector3& n) {
    btVector3 a, b;
    btPlaneSpace1(n, a, b);
    return a;
}

} // namespace

btVector3 ContactSolver::Solve(const btContactSolverInfo& info, float dt, const btVector3& factor, btVector3& velocity,
                               const btVector3& unforced, const Point* points, int count) {
    count = std::min(count, MAX_POINTS);
    if (count <= 0 || !(dt > 0)) return btVector3(0, 0, 0);
    const bool warm = (info.m_solverMode & SOLVER_USE_WARMSTARTING) != 0;
    const float relax = info.m_sor;
    std::array<Row, MAX_POINTS> rows;
    btVector3 change(0, 0, 0), push(0, 0, 0);
    for (int i = 0; i < count; ++i) {
        const Point& p = points[i];
        Row& r = rows[static_cast<std::size_t>(i)];
        const btManifoldPoint& cp = *p.point;
        r.normal = p.out;
        // Bounciness from the approach before this step's forces.
        const float before = p.out.dot(unforced - p.solidVelocity);
        float bounce =
            std::fabs(before) < info.m_restitutionVelocityThreshold ? 0.0f : -before * cp.m_combinedRestitution;
        bounce = std::max(bounce, 0.0f);
        const float gap = cp.getDistance() + info.m_linearSlop;
        const bool deep = info.m_splitImpulse && gap < info.m_splitImpulsePenetrationThreshold;
        float error = bounce - p.out.dot(velocity - p.solidVelocity);
        float outOfOverlap = 0;
        if (gap > 0)
            error -= gap / dt;
        else
            outOfOverlap = -gap * (deep ? info.m_erp2 : info.m_erp) / dt;
        r.target = relax * (deep ? error : error + outOfOverlap);
        r.pushTarget = deep ? relax * outOfOverlap : 0;
        r.friction = cp.m_combinedFriction;
        // Friction pulls against the slide, forces included.
        const btVector3 relative = p.solidVelocity - velocity;
        const btVector3 slide = relative - p.out * p.out.dot(relative);
        r.tangent = slide.length2() > SIMD_EPSILON ? slide.normalized() : AnyTangent(-p.out);
        r.slideTarget = relax * -r.tangent.dot(p.solidVelocity - velocity);
        if (warm) {
            r.applied = cp.m_appliedImpulse * info.m_warmstartingFactor;
            change += factor * r.normal * r.applied;
        }
    }
    for (int it = 0; it < info.m_numIterations; ++it) {
        bool moved = false;
        for (int i = 0; i < count; ++i) {
            Row& r = rows[static_cast<std::size_t>(i)];
            moved = PushRow(r.normal, r.target, relax, factor, r.applied, change) || moved;
        }
        for (int i = 0; i < count; ++i) {
            Row& r = rows[static_cast<std::size_t>(i)];
            if (!(r.applied > 0)) continue;
            const float limit = r.friction * r.applied;
            float delta = r.slideTarget + relax * r.tangent.dot(change);
            const float sum = std::clamp(r.slid + delta, -limit, limit);
            delta = sum - r.slid;
            r.slid = sum;
            change -= factor * r.tangent * delta;
            moved = moved || delta != 0;
        }
        if (!moved) break;
    }
    if (info.m_splitImpulse)
        for (int it = 0; it < info.m_numIterations; ++it) {
            bool moved = false;
            for (int i = 0; i < count; ++i) {
                Row& r = rows[static_cast<std::size_t>(i)];
                if (r.pushTarget != 0) moved = PushRow(r.normal, r.pushTarget, relax, factor, r.pushed, push) || moved;
            }
            if (!moved) break;
        }
    velocity += change;
    for (int i = 0; i < count; ++i) {
        const Row& r = rows[static_cast<std::size_t>(i)];
        points[i].point->m_appliedImpulse = r.applied;
        points[i].point->m_appliedImpulseLateral1 = r.slid;
    }
    return push * dt;
}

} // namespace engine::physics_internal
