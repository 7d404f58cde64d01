#include "engine/physics/internal/RayCaster.h"
#include <btBulletDynamicsCommon.h>
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine::physics_internal {

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
    bool hitTriggers = false;
    int part = -1;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* info = static_cast<const ProxyInfo*>(o->getUserPointer());
        if (!info) return false;
        if (info->kind == ProxyInfo::Kind::Body && info->body->solids.empty()) return false;
        return hitTriggers || !info->isTrigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

} // namespace

std::optional<RaycastHit> RayCaster::Cast(PhysicsScene& scene, Vector3 origin, Vector3 direction, float maxDistance,
                                          std::uint32_t layerMask, bool hitTriggers) {
    if (!BulletMath::IsFinite(origin) || !BulletMath::IsFinite(direction) || !(maxDistance >= 0) || layerMask == 0)
        return std::nullopt;
    const float length = direction.Magnitude();
    if (!(length > 1e-8f)) return std::nullopt;
    const Vector3 dir = direction / length;
    const btVector3 from = BulletMath::ToBt(origin);
    const btVector3 to = BulletMath::ToBt(origin + dir * maxDistance);
    RayCallback cb;
    cb.hitTriggers = hitTriggers;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(layerMask);
    scene.dynamics().rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    ColliderRecord* r = scene.ColliderOf(cb.m_collisionObject, cb.part);
    if (!r) return std::nullopt;
    RaycastHit hit;
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = BulletMath::FromBt(cb.normal).Normalized();
    hit.collider = r->collider;
    if (r->body) hit.rigidbody = r->body->rigidbody;
    return hit;
}

} // namespace engine::physics_internal
