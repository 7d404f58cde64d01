#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_internal {
struct JointRecord;
class JointBuilder;
class PhysicsScene;
}

// Base of the links between the Rigidbody on this object and
// `connectedBody` (or a fixed point of the world when that is null). The
// link's rest pose is the bodies' relative pose when it first forms, so it
// survives bodies leaving and rejoining the world. It forms once both bodies
// are in the world; changes take effect at the next physics step.
class Joint : public Component {
public:
    Joint() = default;
    // A copy has the same settings (its connected body redirected into a
    // copied tree) and forms its own link.
    Joint(const Joint& other);
    ~Joint() override;

    Ref<Rigidbody> connectedBody() const { return _connectedBody; }
    void SetConnectedBody(Ref<Rigidbody> body);
    // Local point of the own object where the link pivots (scaled by the Transform).
    Vector3 anchor() const { return _anchor; }
    void SetAnchor(Vector3 value);
    // Local direction of the main axis (the hinge axis, the twist axis).
    Vector3 axis() const { return _axis; }
    void SetAxis(Vector3 value);
    // Whether the two linked bodies still collide with each other.
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool value);
    // True while the link acts on the bodies.
    bool isFormed() const;

    void OnEnabled() override;
    void OnDisabled() override;

    // The local secondary axis used to orient the link frame.
    virtual Vector3 secondaryAxis() const { return {0, 1, 0}; }

protected:
    // Derived classes call this when a setting of theirs changes.
    void SettingsChanged(bool restPoseChanged);

private:
    friend class PhysicsWorld;
    friend class physics_internal::PhysicsScene;
    friend class physics_internal::JointBuilder;
    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor;
    Vector3 _axis{1, 0, 0};
    bool _enableCollision = false;
    PhysicsWorld* _physics = nullptr;
    physics_internal::JointRecord* _record = nullptr;
    // The rest pose, fixed when the link first forms: each frame in its body's space.
    bool _hasRestPose = false;
    Vector3 _restPositionA, _restPositionB;
    Quaternion _restRotationA, _restRotationB;
};

} // namespace engine
