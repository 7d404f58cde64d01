#pragma once
#include <array>
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PairCandidate.h"

namespace engine::physics_internal {

// A pair that began touching, copied out of the simulation for dispatch.
struct ContactEvent {
    Ref<Collider> first, second;
    Ref<Rigidbody> firstBody, secondBody;
    bool trigger = false;
    Vector3 firstVelocity, secondVelocity;
    int contactCount = 0;
    std::array<RawContact, Collision::MAX_CONTACTS> contacts{};
};

} // namespace engine::physics_internal
