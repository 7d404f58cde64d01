#pragma once
#include <array>
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A new contact between two solid colliders, handed to OnCollisionEnter of
// every component of both objects. It describes the other side; copies are
// safe to keep (references read as null once their objects die).
struct Collision {
    static constexpr int MAX_CONTACTS = 8;

    // The other collider, its object and the body it moves with (null when static).
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Ref<Rigidbody> rigidbody;
    // Velocity of this side minus velocity of the other, in units per second,
    // taken before the step that made the contact.
    Vector3 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint, MAX_CONTACTS> contacts{};

    // Raises std::out_of_range outside 0..contactCount-1.
    const ContactPoint& GetContact(int index) const;
    // The other object's transform, or nullptr once it is destroyed.
    Transform* transform() const;
};

} // namespace engine
