/*
 * Turns the contact manifolds held after a step into pair candidates and one flat list of contact
 * points. Collect maps both sides of each point back to colliders, lets the scene's filter judge
 * them, then opens a candidate through Pair or extends the current one. Solid points are stored
 * through Read, and each candidate refers to its slice of that list by start and count, so the two
 * lists belong together.
 */
#include "engine/physics/internal/ContactCollector.h"
#include <btBulletDynamicsCommon.h>
#include "engine/physics/Collision.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine::physics_internal {

void ContactCollector::Collect(PhysicsScene& scene, std::vector<PairCandidate>& pairs,
                               std::vector<RawContact>& contacts) {
    btDispatcher& dispatcher = *scene.dynamics().getDispatcher();
    const PairFilter& filter = scene.filter();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        PairCandidate* last = nullptr;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Looked up for each point, since one body's shape can hold several colliders and the
            // index tells which part was touched.
            ColliderRecord* c0 = scene.ColliderOf(m->getBody0(), pt.m_index0);
            ColliderRecord* c1 = scene.ColliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1) continue;
            const PairFilter::Kind kind = filter.Classify(*c0, *c1);
            if (kind == PairFilter::Kind::None) continue;
            const bool trigger = kind == PairFilter::Kind::Trigger;
            // A trigger needs real overlap; a solid contact counts once the solver acts on it.
            if (trigger && pt.getDistance() > 0) continue;
            const PairTracker::Key key = PairTracker::MakeKey(c0->key, c1->key, trigger);
            // Only consecutive points with the same key share a candidate, which keeps its
            // contacts contiguous. Keys in the order A, B, A give three candidates, so a key can
            // repeat in the list.
            if (!last || last->key != key) {
                PairCandidate c = Pair(*c0, *c1, trigger);
                c.contactStart = static_cast<std::uint32_t>(contacts.size());
                pairs.push_back(c);
                last = &pairs.back();
            }
            // Triggers keep no points, and a solid candidate stops at the size of the event's
            // contact array.
            if (trigger || last->contactCount >= static_cast<std::uint32_t>(Collision::MAX_CONTACTS)) continue;
            contacts.push_back(Read(pt, c0 == last->first));
            ++last->contactCount;
        }
    }
}

PairCandidate ContactCollector::Pair(ColliderRecord& x, ColliderRecord& y, bool trigger) {
    PairCandidate c;
    c.key = PairTracker::MakeKey(x.key, y.key, trigger);
    c.first = x.key == c.key.a ? &x : &y;
    c.second = x.key == c.key.a ? &y : &x;
    c.trigger = trigger;
    return c;
}

RawContact ContactCollector::Read(const btManifoldPoint& point, bool body0First) {
    // The normal on body 1 points toward body 0.
    const btVector3 n = body0First ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    RawContact rc;
    // Midway between the two surface points, so swapping the bodies gives the same point.
    rc.point = BulletMath::FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    rc.normal = BulletMath::FromBt(n).Normalized();
    rc.separation = point.getDistance();
    return rc;
}

} // namespace engine::physics_internal
