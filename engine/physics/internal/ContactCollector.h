#pragma once
#include <vector>
#include "engine/physics/internal/PairCandidate.h"

namespace engine::physics_internal {

class PhysicsScene;

// Reads the simulation's contact points after a step into collider pairs:
// solid pairs with every point the solver sees, trigger pairs where the
// shapes overlap.
class ContactCollector {
public:
    static void Collect(PhysicsScene& scene, std::vector<PairCandidate>& pairs, std::vector<RawContact>& contacts);
};

} // namespace engine::physics_internal
