#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ProxyInfo.h"

namespace engine::physics_internal {

struct ColliderRecord;

// A Rigidbody in the simulation, with the colliders that move with it.
struct BodyRecord : ProxyInfo {
    BodyRecord() : ProxyInfo(Kind::Body) { body = this; }

    Ref<Rigidbody> rigidbody;
    std::unique_ptr<btRigidBody> object;
    // Present when the shape is made of several parts or an offset part.
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> solids;
    std::vector<ColliderRecord*> triggers;
    // The simulation body sits at the centre of mass with its principal axes:
    // body pose = object pose * com. Parts' offsets stay relative to the object.
    btTransform com = btTransform::getIdentity();
    btTransform comInverse = btTransform::getIdentity();
    // Principal moments of inertia for a mass of 1.
    btVector3 unitInertia{1.0f / 6, 1.0f / 6, 1.0f / 6};
    // Taking part in physics: in the simulation, or stepped outside it as a projectile.
    bool inSimulation = false;
    // Moved by the projectile stepper, not by the simulation (PhysicsScene::IsProjectile).
    bool projectile = false;
    // Whether a joint holds the body (such a body stays in the simulation).
    bool jointed = false;
    // The configuration applied to the simulation object.
    bool configured = false;
    bool kinematic = true;
    bool continuous = false;
    // Set when shape or settings must be rebuilt before the next step.
    bool shapeDirty = true;
    bool configDirty = true;
    // Until its first step a new body is not swept (it did not move there).
    bool hasPrevious = false;
    btTransform sweepFrom = btTransform::getIdentity();
    btVector3 velocityBefore{0, 0, 0};
    // The pose last written to (or read from) the Transform.
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    float minHalfExtent = 0.5f;
    float boundingRadius = 0.5f;
    int depth = 0;
    // A solid a projectile touched at the end of its last step, with the
    // contact set the simulation keeps for such a pair (made and freed by
    // PhysicsScene), so points persist between steps as they do there.
    struct Touch {
        Ref<Collider> other;
        // The solid's simulation object and attachment when the set was made.
        const btCollisionObject* object = nullptr;
        std::uint32_t attachment = 0;
        btCollisionAlgorithm* contact = nullptr;
    };
    static constexpr int MAX_TOUCHING = 4;
    std::array<Touch, MAX_TOUCHING> touching;
    int touchingCount = 0;

    // The pose of the Rigidbody's object (its origin, not its centre of mass).
    btTransform ObjectPose() const { return object->getWorldTransform() * comInverse; }
};

} // namespace engine::physics_internal
