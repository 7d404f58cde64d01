#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

// The nearest collider a ray met.
struct RaycastHit {
    Vector3 point;
    // Unit surface normal at the hit point, facing the ray's origin side.
    Vector3 normal;
    // From the ray's origin to the hit point, in world units.
    float distance = 0;
    Ref<Collider> collider;
    // The body the collider moves with; null for a static collider.
    Ref<Rigidbody> rigidbody;
};

} // namespace engine
