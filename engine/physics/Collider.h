#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_internal {
struct ColliderRecord;
class PhysicsScene;
}

// Base of the shapes that take part in physics. An enabled collider on an
// active object is in its world's physics: it moves with the nearest
// Rigidbody on its object or above it, or else stays where its Transform
// puts it (a static collider, moved to follow the Transform each step). A
// trigger reports overlaps instead of blocking. Changes take effect at the
// next physics step or query.
class Collider : public Behaviour {
public:
    // The shape in the collider's own units, before its Transform's scale.
    struct Shape {
        enum class Type { Box, Sphere };
        Type type = Type::Box;
        Vector3 center;
        Vector3 size{1, 1, 1}; // box only
        float radius = 0.5f; // sphere only
        bool operator==(const Shape&) const = default;
    };

    Collider() = default;
    // A copy has the same settings and is not in any physics world yet.
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    const PhysicMaterial& material() const { return _material; }
    void SetMaterial(const PhysicMaterial& value);
    virtual Shape shape() const = 0;

    // The body this collider moves with; nullptr when static or not in a
    // physics world. Valid for the current call only.
    Rigidbody* attachedRigidbody() const;
    // True while the collider takes part in physics (enabled, active object).
    bool isInWorld() const { return _record != nullptr; }

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    // Derived classes call this when their shape settings change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class physics_internal::PhysicsScene;
    bool _isTrigger = false;
    PhysicMaterial _material;
    PhysicsWorld* _physics = nullptr;
    physics_internal::ColliderRecord* _record = nullptr;
};

} // namespace engine
