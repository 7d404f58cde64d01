#pragma once
#include <vector>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include "engine/physics/internal/PairCandidate.h"

namespace engine::physics_internal {

class PhysicsScene;
struct BodyRecord;
struct ColliderRecord;

// Swept tests along each fast body's path through a step, from where the
// step began to where the simulation left it: thin, fast bodies neither
// skip triggers nor tunnel through solids. Projectiles are left out: the
// ProjectileStepper moves them by the same rules. A Continuous dynamic body is
// pulled back to just past its first touch with a solid, so the next
// step's contact bounces it; trigger pairs met before that point are added.
class Sweeper {
public:
    Sweeper() {
        _hits.reserve(64);
        _met.reserve(64);
        _manifolds.reserve(8);
    }
    // Run after the simulation step, before poses are written back.
    // Returns how many bodies were swept.
    int Sweep(PhysicsScene& scene, std::vector<PairCandidate>& pairs);

    // How far past the first touch a clamped body is left, in world units.
    static constexpr float CLAMP_PENETRATION = 0.01f;

    struct Hit {
        ColliderRecord* other;
        float fraction;
    };
    // A trigger pair met by a part of the swept body, at a fraction of the path.
    struct Met {
        ColliderRecord* part;
        ColliderRecord* other;
        float fraction;
    };

private:
    // Motion in world units of the body's farthest point over the step.
    static float Motion(const BodyRecord& b);
    // Sweeps one part from where the body started to where it is now.
    float SweepPart(PhysicsScene& scene, BodyRecord& b, ColliderRecord& part, bool findSolids);

    std::vector<Hit> _hits;
    std::vector<Met> _met;
    btManifoldArray _manifolds;
};

} // namespace engine::physics_internal
