/*
 * Tells Bullet's broadphase which proxies may pair: the ProxyInfo behind each one goes to
 * Classify, which applies the body, layer and trigger rules over a matrix of 32 layer masks.
 */
#include "engine/physics/internal/PairFilter.h"
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include "engine/physics/internal/BodyRecord.h"

namespace engine::physics_internal {

PairFilter::PairFilter() { _collides.fill(0xFFFFFFFFu); }

void PairFilter::SetLayersCollide(int a, int b, bool collide) {
    const auto ua = static_cast<unsigned>(a), ub = static_cast<unsigned>(b);
    if (collide) {
        // Both halves of the matrix are written, so LayersCollide answers alike in either order:
        // clearing 2 and 5 drops bit 5 of row 2 and bit 2 of row 5.
        _collides[ua] |= 1u << ub;
        _collides[ub] |= 1u << ua;
    } else {
        _collides[ua] &= ~(1u << ub);
        _collides[ub] &= ~(1u << ua);
    }
}

bool PairFilter::LayersCollide(int a, int b) const {
    // Out-of-range layers collide with nothing, which also keeps the shift below 32 bits.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (_collides[static_cast<unsigned>(a)] >> static_cast<unsigned>(b)) & 1u;
}

PairFilter::Kind PairFilter::Classify(const ProxyInfo& a, const ProxyInfo& b) const {
    if (a.body && a.body == b.body) return Kind::None;
    if (!a.body && !b.body) return Kind::None;
    // A body whose colliders are all triggers (or none) has no solid part.
    if (a.kind == ProxyInfo::Kind::Body && a.body->solids.empty()) return Kind::None;
    if (b.kind == ProxyInfo::Kind::Body && b.body->solids.empty()) return Kind::None;
    if (!LayersCollide(a.layer, b.layer)) return Kind::None;
    if (a.isTrigger || b.isTrigger) return Kind::Trigger;
    // Triggers were settled above, so a kinematic body still sets off a trigger, while kinematic
    // against kinematic or static ends as None.
    const bool dynamic = (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
    return dynamic ? Kind::Solid : Kind::None;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (!oa || !ob) return false;
    const auto* ia = static_cast<const ProxyInfo*>(oa->getUserPointer());
    const auto* ib = static_cast<const ProxyInfo*>(ob->getUserPointer());
    if (!ia || !ib) return false;
    return Classify(*ia, *ib) != Kind::None;
}

} // namespace engine::physics_internal
