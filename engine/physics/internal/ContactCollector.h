#pragma once
#include <vector>
#include "engine/physics/internal/PairCandidate.h"

class btManifoldPoint;

namespace engine::physics_internal {

class PhysicsScene;
struct ColliderRecord;

// Reads the simulation's contact points after a step into collider pairs:
// solid pairs with every point the solver sees, trigger pairs where the
// shapes overlap.
class ContactCollector {
public:
    static void Collect(PhysicsScene& scene, std::vector<PairCandidate>& pairs, std::vector<RawContact>& contacts);
    // The pair of two colliders, the one with the lower key first.
    static PairCandidate Pair(ColliderRecord& x, ColliderRecord& y, bool trigger);
    // A simulation contact point, oriented for the pair's first collider,
    // which is the point's body 0 when `body0First`.
    static RawContact Read(const btManifoldPoint& point, bool body0First);
};

} // namespace engine::physics_internal
