#pragma once
#include <memory>

class btRigidBody;
class btTypedConstraint;

namespace engine {
class Joint;
}

namespace engine::physics_internal {

// Makes the simulation link for a joint between body `a` and body `b` (or
// the world when `b` is null). The first time, it fixes the joint's rest
// pose from the bodies' current poses.
class JointBuilder {
public:
    static std::unique_ptr<btTypedConstraint> Build(Joint& joint, btRigidBody& a, btRigidBody* b);
};

} // namespace engine::physics_internal
