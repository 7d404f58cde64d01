#pragma once
#include <cstdint>
#include <memory>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/ProxyInfo.h"
#include "engine/physics/internal/RecycledObject.h"
#include "engine/physics/internal/ShapeSlot.h"

namespace engine::physics_internal {

// A collider in the simulation: either a solid part of a body's shape
// (`object` null, `childIndex` its place in the body's shape) or an object of
// its own (a static collider, or a trigger, which follows its body if any).
struct ColliderRecord : ProxyInfo {
    ColliderRecord() : ProxyInfo(Kind::Collider) {}
    ColliderRecord(const ColliderRecord&) = delete;
    ColliderRecord& operator=(const ColliderRecord&) = delete;

    // As new, for another collider, keeping the storage of its simulation
    // object and its count of attachments.
    void Renew() {
        RecycledObject<btCollisionObject> kept = std::move(object);
        const std::uint32_t count = attachments;
        this->~ColliderRecord();
        new (this) ColliderRecord();
        object = std::move(kept);
        attachments = count;
    }

    Ref<Collider> collider;
    // The collider's handle as a number: the pair key, valid after death.
    std::uint64_t key = 0;
    ShapeSlot shape;
    RecycledObject<btCollisionObject> object;
    bool inSimulation = false;
    // Pose of the shape relative to the body's origin (when it has a body),
    // or relative to its own Transform (centre offset only).
    btTransform local = btTransform::getIdentity();
    int childIndex = -1;
    float minHalfExtent = 0.5f;
    float boundingRadius = 0.5f;
    // Set when it must be (re)attached: to a body, as static, or rebuilt.
    bool attachDirty = true;
    // Counts attachments, so what was kept about an earlier one is told apart.
    std::uint32_t attachments = 0;

    // The inputs last used, to notice changes.
    Collider::Shape builtShape;
    Vector3 builtScale{1, 1, 1};
    PhysicMaterial material;
    Vector3 lastPosition;
    Quaternion lastRotation;
};

} // namespace engine::physics_internal
