#include "engine/physics/internal/Sweeper.h"
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include "engine/physics/internal/PhysicsScene.h"

namespace engine::physics_internal {

namespace {

const ProxyInfo* InfoOf(const btBroadphaseProxy* proxy) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o ? static_cast<const ProxyInfo*>(o->getUserPointer()) : nullptr;
}

// Every trigger pair the moving part meets; the hit fraction is never
// lowered, so all of them along the whole path are reported.
struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    TriggerSweep(PhysicsScene& s, ColliderRecord& m, std::vector<ColliderRecord*>& h) : scene(s), mover(m), hits(h) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ProxyInfo* info = InfoOf(proxy);
        if (!info || (info->body && info->body == mover.body)) return false;
        // A solid part only meets triggers; a trigger meets anything with a body or a body's parts.
        if (!mover.isTrigger && !info->isTrigger) return false;
        return !(info->kind == ProxyInfo::Kind::Body && info->body->solids.empty());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* other = scene.ColliderOf(r.m_hitCollisionObject, part);
        if (other && scene.filter().Classify(mover, *other) == PairFilter::Kind::Trigger)
            hits.push_back(other);
        return m_closestHitFraction;
    }
    PhysicsScene& scene;
    ColliderRecord& mover;
    std::vector<ColliderRecord*>& hits;
};

// The first solid the moving part would hit, skipping what it already
// presses against and surfaces it moves away from.
struct SolidSweep : btCollisionWorld::ConvexResultCallback {
    SolidSweep(PhysicsScene& s, BodyRecord& b, ColliderRecord& m, btVector3 motion)
        : scene(s), body(b), mover(m), linear(motion) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ProxyInfo* info = InfoOf(proxy);
        if (!info || info->isTrigger || (info->body && info->body == &body)) return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!body.object->checkCollideWith(other)) return false;
        btBroadphaseProxy* own = body.object->getBroadphaseHandle();
        if (!own) return false;
        btOverlappingPairCache* cache = scene.dynamics().getPairCache();
        if (!cache->needsBroadphaseCollision(own, proxy)) return false;
        if (btBroadphasePair* pair = cache->findPair(own, proxy); pair && pair->m_algorithm) {
            btManifoldArray manifolds;
            pair->m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i)
                for (int p = 0; p < manifolds[i]->getNumContacts(); ++p)
                    if (manifolds[i]->getContactPoint(p).getDistance() < 0) return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* other = scene.ColliderOf(r.m_hitCollisionObject, part);
        if (!other || scene.filter().Classify(mover, *other) != PairFilter::Kind::Solid) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The normal points from the hit surface toward the moving part.
        if (n.dot(linear) >= 0) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    PhysicsScene& scene;
    BodyRecord& body;
    ColliderRecord& mover;
    btVector3 linear;
};

btTransform Interpolate(const btTransform& from, const btTransform& to, btScalar f) {
    btTransform t;
    t.setOrigin(from.getOrigin().lerp(to.getOrigin(), f));
    t.setRotation(from.getRotation().slerp(to.getRotation(), f));
    return t;
}

} // namespace

float Sweeper::Motion(const BodyRecord& b) {
    const btTransform& to = b.object->getWorldTransform();
    const float linear = (to.getOrigin() - b.sweepFrom.getOrigin()).length();
    const btQuaternion turn = to.getRotation() * b.sweepFrom.getRotation().inverse();
    return linear + turn.getAngleShortestPath() * b.boundingRadius;
}

void Sweeper::ClampContinuous(PhysicsScene& scene) {
    for (const auto& bp : scene.bodies()) {
        BodyRecord& b = *bp;
        if (!b.inSimulation || !b.continuous || b.kinematic || !b.hasPrevious || b.solids.empty()) continue;
        const float motion = Motion(b);
        if (motion <= b.minHalfExtent * 0.5f) continue;
        const btTransform from = b.sweepFrom;
        const btTransform to = b.object->getWorldTransform();
        const btVector3 linear = to.getOrigin() - from.getOrigin();
        btScalar first = 1;
        for (ColliderRecord* part : b.solids) {
            SolidSweep cb(scene, b, *part, linear);
            scene.dynamics().convexSweepTest(part->shape.get(), from * part->local, to * part->local, cb);
            if (cb.hasHit()) first = std::min(first, cb.m_closestHitFraction);
        }
        if (first >= 1) continue;
        const btScalar f = std::min<btScalar>(1, first + CLAMP_PENETRATION / motion);
        const btTransform clamped = Interpolate(from, to, f);
        b.object->setWorldTransform(clamped);
        b.object->setInterpolationWorldTransform(clamped);
    }
}

int Sweeper::SweepTriggers(PhysicsScene& scene, std::vector<PairCandidate>& pairs) {
    int swept = 0;
    for (const auto& bp : scene.bodies()) {
        BodyRecord& b = *bp;
        if (!b.inSimulation || !b.hasPrevious || (b.solids.empty() && b.triggers.empty())) continue;
        if (Motion(b) <= b.minHalfExtent * 0.5f) continue;
        ++swept;
        const btTransform from = b.sweepFrom;
        const btTransform to = b.object->getWorldTransform();
        auto sweepPart = [&](ColliderRecord& part) {
            _hits.clear();
            TriggerSweep cb(scene, part, _hits);
            scene.dynamics().convexSweepTest(part.shape.get(), from * part.local, to * part.local, cb);
            for (ColliderRecord* other : _hits) {
                PairCandidate c;
                c.key = PairTracker::MakeKey(part.key, other->key, true);
                c.first = part.key == c.key.a ? &part : other;
                c.second = part.key == c.key.a ? other : &part;
                c.trigger = true;
                pairs.push_back(c);
            }
        };
        for (ColliderRecord* part : b.solids) sweepPart(*part);
        for (ColliderRecord* part : b.triggers) sweepPart(*part);
    }
    return swept;
}

} // namespace engine::physics_internal
