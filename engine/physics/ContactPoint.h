#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// One point where two colliders touch, seen from the receiving collider.
struct ContactPoint {
    // World position between the two surfaces.
    Vector3 point;
    // Unit normal pointing from the other collider toward this one.
    Vector3 normal;
    // Distance between the surfaces; negative while they overlap.
    float separation = 0;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

} // namespace engine
