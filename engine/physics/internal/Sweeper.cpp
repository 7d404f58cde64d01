/*
 * Finds what fast bodies pass through between two poses. Sweep picks bodies that moved far for
 * their size, casts their solid parts from sweepFrom to the object's current pose, and pulls a
 * continuous body back to just past its first solid touch. Trigger parts are cast afterwards over
 * the path that remains. Trigger meetings go from the callback through _hits and _met, where they
 * gain the part that made them, into the pair list; solid hits only shorten the path.
 */
#include "engine/physics/internal/Sweeper.h"
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include "engine/physics/internal/ContactCollector.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine::physics_internal {

namespace {

const ProxyInfo* InfoOf(const btBroadphaseProxy* proxy) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o ? static_cast<const ProxyInfo*>(o->getUserPointer()) : nullptr;
}

// One part's path: every trigger pair along it (the hit fraction is never
// lowered, so all are reported) and, when asked, the first solid it would
// enter, skipping what it already presses against and surfaces it leaves.
struct PathSweep : btCollisionWorld::ConvexResultCallback {
    PathSweep(PhysicsScene& s, BodyRecord& b, ColliderRecord& m, btVector3 motion, bool solids,
              std::vector<Sweeper::Hit>& h, btManifoldArray& scratch)
        : scene(s), body(b), mover(m), linear(motion), wantSolids(solids), hits(h), manifolds(scratch) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ProxyInfo* info = InfoOf(proxy);
        if (!info || (info->body && info->body == &body)) return false;
        if (info->kind == ProxyInfo::Kind::Body && info->body->solids.empty()) return false;
        // Trigger pairs are not filtered further here: Classify decides in addSingleResult, once
        // the part that was hit is known.
        if (mover.isTrigger || info->isTrigger) return true;
        return wantSolids && SolidCandidate(proxy);
    }

    bool SolidCandidate(btBroadphaseProxy* proxy) const {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!body.object->checkCollideWith(other)) return false;
        btBroadphaseProxy* own = body.object->getBroadphaseHandle();
        if (!own) return false;
        btOverlappingPairCache* cache = scene.dynamics().getPairCache();
        if (!cache->needsBroadphaseCollision(own, proxy)) return false;
        if (btBroadphasePair* pair = cache->findPair(own, proxy); pair && pair->m_algorithm) {
            // The array is shared scratch and Bullet appends to it, so it is emptied first. One
            // point at negative distance rules out the whole other object, so a body pressed into
            // a floor can slide along it without being stopped at fraction 0.
            manifolds.resize(0);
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
        if (!other) return m_closestHitFraction;
        const PairFilter::Kind kind = scene.filter().Classify(mover, *other);
        if (kind == PairFilter::Kind::Trigger) {
            hits.push_back({other, r.m_hitFraction});
        } else if (kind == PairFilter::Kind::Solid && wantSolids) {
            // Needed in world space to compare with linear. For a move along +x, a normal of -x
            // gives a negative product and blocks, while +x means the part is leaving. A body
            // turning in place has a zero linear, so no solid stops it.
            const btVector3 n = normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // The normal points from the hit surface toward the moving part.
            if (n.dot(linear) < 0) solidFraction = std::min(solidFraction, r.m_hitFraction);
        }
        return m_closestHitFraction;
    }

    PhysicsScene& scene;
    BodyRecord& body;
    ColliderRecord& mover;
    btVector3 linear;
    bool wantSolids;
    std::vector<Sweeper::Hit>& hits;
    btManifoldArray& manifolds;
    // Stays 1 when no solid blocks the path.
    float solidFraction = 1;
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
    // The turn counts as the arc travelled at boundingRadius, so a body spinning in place still
    // registers: 0.3 of travel plus 1 radian at radius 0.5 gives 0.8.
    const btQuaternion turn = to.getRotation() * b.sweepFrom.getRotation().inverse();
    return linear + turn.getAngleShortestPath() * b.boundingRadius;
}

float Sweeper::SweepPart(PhysicsScene& scene, BodyRecord& b, ColliderRecord& part, bool findSolids) {
    const btTransform& from = b.sweepFrom;
    const btTransform& to = b.object->getWorldTransform();
    _hits.clear();
    PathSweep cb(scene, b, part, to.getOrigin() - from.getOrigin(), findSolids, _hits, _manifolds);
    // Bullet keeps a body's pose at its centre of mass, so the part's local pose is brought into
    // that frame before either end pose is applied.
    const btTransform local = b.comInverse * part.local;
    scene.dynamics().convexSweepTest(part.shape.get(), from * local, to * local, cb);
    for (const Hit& h : _hits) _met.push_back({&part, h.other, h.fraction});
    return cb.solidFraction;
}

int Sweeper::Sweep(PhysicsScene& scene, std::vector<PairCandidate>& pairs) {
    int swept = 0;
    for (const auto& bp : scene.bodies()) {
        BodyRecord& b = *bp;
        if (!b.inSimulation || b.outside || !b.hasPrevious || (b.solids.empty() && b.triggers.empty())) continue;
        const float motion = Motion(b);
        // Small moves are not swept: with minHalfExtent 0.5, anything up to 0.25 is skipped.
        if (motion <= b.minHalfExtent * 0.5f) continue;
        ++swept;
        // The simulation's own sweep (a sphere inside a single convex shape)
        // may leave the shape deep in a wall, and skips compounds: ours
        // stops every part at its first touch.
        const bool clamp = b.continuous && !b.kinematic;
        _met.clear();
        float first = 1;
        for (ColliderRecord* part : b.solids) first = std::min(first, SweepPart(scene, b, *part, clamp));
        float reach = 1;
        if (first < 1) {
            // Dividing by motion turns a depth into a fraction of the path. Going slightly past
            // the touch leaves an overlap for the next step's contact to act on, and the min keeps
            // the body from passing its own end pose.
            reach = std::min(1.0f, first + CLAMP_PENETRATION / motion);
            const btTransform clamped = Interpolate(b.sweepFrom, b.object->getWorldTransform(), reach);
            b.object->setWorldTransform(clamped);
            // Bullet feeds motion states from the interpolation transform, so it has to be clamped
            // as well.
            b.object->setInterpolationWorldTransform(clamped);
        }
        // Solid parts met triggers along the whole path: keep those reached
        // before the clamp. Triggers riding on the body sweep the path it took.
        std::erase_if(_met, [reach](const Met& m) { return m.fraction > reach; });
        // SweepPart reads the object's pose, so this must follow the clamp. Its fractions are of
        // the shortened path, so these hits must also be added after the filter on reach.
        for (ColliderRecord* part : b.triggers) SweepPart(scene, b, *part, false);
        for (const Met& m : _met) pairs.push_back(ContactCollector::Pair(*m.part, *m.other, true));
    }
    return swept;
}

} // namespace engine::physics_internal
