/*
 * Answers nearest-hit ray queries in two passes, one through the Bullet world and one over
 * projectile bodies tested singly. Both normalise the direction, so a fraction of the ray times
 * maxDistance is a distance, and both use the same callback to record the object, part index and
 * normal of the closest hit, which the scene maps to a collider record. The projectile pass takes
 * the hit found so far as its limit, so it must be given the same ray.
 */
#include "engine/physics/internal/RayCaster.h"
#include <algorithm>
#include <cmath>
#include <btBulletDynamicsCommon.h>
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine::physics_internal {

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
    bool hitTriggers = false;
    // Child index of the hit within a compound shape, or -1 when Bullet gives no shape info;
    // ColliderOf takes it along with the object.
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
        // Bullet reports a hit only when it is nearer than m_closestHitFraction, so lowering it
        // without a comparison leaves the nearest hit at the end.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

// Whether a ray may meet a part within `limit`: its sharp box (or sphere)
// holds the rounded shape the simulation casts against.
bool RayMayMeet(const ColliderRecord& part, const btTransform& pose, const btVector3& from, const btVector3& dir,
                float limit) {
    if (part.builtShape.type == Collider::Shape::Type::Sphere) {
        const float r = static_cast<const btSphereShape&>(*part.shape).getRadius();
        const btVector3 offset = pose.getOrigin() - from;
        // The ray's closest point to the centre is held against the radius; dir must have unit
        // length. With the centre 5 ahead and 1 aside, radius 2 and limit 10, along is 5 and 1 <=
        // 4 passes. With limit 2, 9 + 1 > 4 fails.
        const float along = std::clamp(offset.dot(dir), 0.0f, limit);
        return (offset - dir * along).length2() <= r * r;
    }
    const btVector3 half = static_cast<const btBoxShape&>(*part.shape).getHalfExtentsWithMargin();
    const btMatrix3x3& axes = pose.getBasis();
    const btVector3 o = axes.transpose() * (from - pose.getOrigin());
    const btVector3 d = axes.transpose() * dir;
    // Clips the ray against each pair of faces in the box's own frame. Starting enter at 0 drops a
    // box behind the origin. With o = -5, d = 1 and half = 1 on an axis, the ray is between those
    // faces from 4 to 6.
    float enter = 0, exit = limit;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a pair of faces never crosses them: it starts between them or misses,
        // and there is no useful quotient by d.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > half[i]) return false;
            continue;
        }
        float lo = (-half[i] - o[i]) / d[i], hi = (half[i] - o[i]) / d[i];
        if (lo > hi) std::swap(lo, hi);
        enter = std::max(enter, lo);
        exit = std::min(exit, hi);
    }
    return enter <= exit;
}

} // namespace

void RayCaster::CastAtProjectiles(const PhysicsScene& scene, Vector3 origin, Vector3 direction, float maxDistance,
                                  std::uint32_t layerMask, std::optional<RaycastHit>& nearest) {
    // The negated comparison makes NaN fail too; zero is refused because limit is divided by
    // maxDistance below.
    if (!BulletMath::IsFinite(origin) || !BulletMath::IsFinite(direction) || !(maxDistance > 0)) return;
    const float length = direction.Magnitude();
    if (!(length > 1e-8f)) return;
    const Vector3 unit = direction / length;
    const btVector3 from = BulletMath::ToBt(origin), dir = BulletMath::ToBt(unit);
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), from + dir * maxDistance);
    float limit = nearest ? nearest->distance : maxDistance;
    for (const auto& bp : scene.bodies()) {
        const BodyRecord& b = *bp;
        // rayTestSingle does not ask needsCollision, so the layer is checked by hand: mask 4
        // admits layer 2 alone.
        if (!b.projectile || !b.inSimulation || !((layerMask >> b.layer) & 1u)) continue;
        const btTransform pose = b.ObjectPose();
        bool near = false;
        for (const ColliderRecord* part : b.solids)
            near = near || RayMayMeet(*part, pose * part->local, from, dir, limit);
        if (!near) continue;
        // The simulation's own ray test, as for the bodies it holds.
        btRigidBody& body = *b.object;
        RayCallback cb;
        // Starting from the current limit makes Bullet drop anything farther: a hit at 40 on a ray
        // of 100 gives 0.4, and a new hit at 0.25 then lowers limit to 25 for the bodies that
        // follow.
        cb.m_closestHitFraction = limit / maxDistance;
        btCollisionWorld::rayTestSingle(fromPose, toPose, &body, body.getCollisionShape(), body.getWorldTransform(),
                                        cb);
        if (!cb.hasHit() || cb.m_closestHitFraction * maxDistance >= limit) continue;
        ColliderRecord* r = scene.ColliderOf(&body, cb.part);
        if (!r) continue;
        limit = cb.m_closestHitFraction * maxDistance;
        RaycastHit hit;
        hit.distance = limit;
        hit.point = origin + unit * limit;
        hit.normal = BulletMath::FromBt(cb.normal).Normalized();
        hit.collider = r->collider;
        hit.rigidbody = b.rigidbody;
        nearest = hit;
    }
}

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
    // The ray ends maxDistance from its start, so a fraction of 0.2 on a ray of 50 is a distance
    // of 10.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = BulletMath::FromBt(cb.normal).Normalized();
    hit.collider = r->collider;
    if (r->body) hit.rigidbody = r->body->rigidbody;
    return hit;
}

} // namespace engine::physics_internal
