#pragma once
#include <cstdint>
#include "engine/math/Vector3.h"
#include "engine/physics/internal/PairTracker.h"

namespace engine::physics_internal {

struct ColliderRecord;

// A contact point read from the simulation, oriented for the pair's first collider.
struct RawContact {
    Vector3 point;
    Vector3 normal; // from the second collider toward the first
    float separation = 0;
};

// Two colliders found touching in this step; `first` has the lower key.
struct PairCandidate {
    PairTracker::Key key;
    ColliderRecord* first = nullptr;
    ColliderRecord* second = nullptr;
    bool trigger = false;
    std::uint32_t contactStart = 0;
    std::uint32_t contactCount = 0;
};

} // namespace engine::physics_internal
