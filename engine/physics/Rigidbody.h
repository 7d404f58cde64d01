#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
namespace physics_internal {
struct BodyRecord;
class BodyBuilder;
class PhysicsScene;
}

// A body moved by physics. Dynamic bodies are pushed by gravity, forces and
// contacts and write their pose back to their Transform after each physics
// step; a Transform changed by code in between moves the body there
// (a teleport, velocity kept). Kinematic bodies follow their Transform each
// step, push dynamic bodies out of the way, and are swept from where they
// were at the previous step (so a far jump of a kinematic body with
// colliders reports the triggers along the way). The colliders on the body's
// object and below it (down to another Rigidbody) make up its shape, at the
// offsets they had when they joined it; the body's object's layer is the
// body's layer. Angular values are in degrees: angularVelocity is degrees
// per second about the vector's axis.
class Rigidbody : public Component {
public:
    // Axis locks, in world axes; flags combine.
    enum Constraints : unsigned {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };
    // Continuous: swept tests stop the body at the first solid it would
    // pass through in a step, for fast, thin bodies. Any fast body is swept
    // against triggers whatever the mode.
    // A continuous dynamic body with every rotation locked, solid colliders
    // only and no joint is a projectile (a thrown blade): each step it moves
    // along its velocity with one swept test against the static and
    // kinematic solids and the triggers, stops just past the first solid it
    // meets and bounces off it in the next step, by the same rules and with
    // the same calls and contact points as any other body, at a cost that
    // does not grow with the number of projectiles. Projectiles neither meet
    // other dynamic bodies (projectiles included) nor stand in their way.
    enum class CollisionDetectionMode { Discrete = 0, Continuous = 1 };
    enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

    Rigidbody() = default;
    // A copy has the same settings and velocities and is not in any world yet.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    // Kilograms; values below 1e-7 (and NaN) are raised to 1e-7.
    float mass() const { return _mass; }
    void SetMass(float value);
    // Slowing per second: each step multiplies velocity by 1 / (1 + drag * dt).
    float drag() const { return _drag; }
    void SetDrag(float value);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float value);
    unsigned constraints() const { return _constraints; }
    void SetConstraints(unsigned flags);
    CollisionDetectionMode collisionDetectionMode() const { return _mode; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);

    // World units per second. Ignored for kinematic bodies (their motion comes
    // from their Transform) until they turn dynamic.
    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    // Degrees per second about the vector's direction (world axes).
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    // The body's pose as physics sees it (the Transform's when not in a world).
    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic: where the body goes in the next step (the Transform follows).
    // Dynamic: a teleport.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    bool isInWorld() const { return _record != nullptr; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    friend class physics_internal::PhysicsScene;
    friend class physics_internal::BodyBuilder;
    void MarkDirty();

    bool _isKinematic = false;
    bool _useGravity = true;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    unsigned _constraints = None;
    CollisionDetectionMode _mode = CollisionDetectionMode::Discrete;
    // Values set while the body cannot take them (kinematic, not in a world).
    Vector3 _velocity;
    Vector3 _angularVelocity;
    // A kinematic move asked for the next step.
    bool _hasMovePosition = false, _hasMoveRotation = false;
    Vector3 _movePosition;
    Quaternion _moveRotation;
    PhysicsWorld* _physics = nullptr;
    physics_internal::BodyRecord* _record = nullptr;
};

} // namespace engine
