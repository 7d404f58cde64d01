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
#include "engine/physics/internal/RecycledObject.h"

namespace engine::physics_internal {

struct ColliderRecord;

// A Rigidbody in the simulation, with the colliders that move with it.
struct BodyRecord : ProxyInfo {
    BodyRecord() : ProxyInfo(Kind::Body) { body = this; }
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;

    // As new, for another body, keeping the storage of its simulation body
    // and of its lists of parts.
    void Renew() {
        RecycledObject<btRigidBody> kept = std::move(object);
        std::vector<ColliderRecord*> keptSolids = std::move(solids), keptTriggers = std::move(triggers);
        this->~BodyRecord();
        new (this) BodyRecord();
        object = std::move(kept);
        solids = std::move(keptSolids);
        triggers = std::move(keptTriggers);
        solids.clear();
        triggers.clear();
    }

    Ref<Rigidbody> rigidbody;
    RecycledObject<btRigidBody> object;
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
    // Taking part in physics: in the simulation, or stepped outside it.
    bool inSimulation = false;
    // Moved by the projectile stepper, not by the simulation
    // (PhysicsScene::SteppedOutside): a projectile, or a body without solids.
    bool outside = false;
    // Stepped outside with solids: a projectile, which rays and others meet.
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
    // Written back to its Transform by the projectile stepper in this step,
    // so the scene's write-back leaves it (and its objects) alone.
    bool writtenOutside = false;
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
