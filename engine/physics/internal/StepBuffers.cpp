/*
 * Holds the lists of one physics step and turns its candidate pairs into events for those the
 * tracker marks as new. Pairs refer to their contact points by index, so the contacts list must
 * keep its order until BuildEvents has copied the points out.
 */
#include "engine/physics/internal/StepBuffers.h"
#include <algorithm>
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/PairTracker.h"

namespace engine::physics_internal {

StepBuffers::StepBuffers() {
    constexpr std::size_t PAIRS = 1024;
    pairs.reserve(PAIRS);
    contacts.reserve(PAIRS * 2);
    keys.reserve(PAIRS);
    isNew.reserve(PAIRS);
    events.reserve(PAIRS / 4);
}

// Clearing keeps the capacity. isNew is left alone, since BuildEvents hands it to the tracker each
// time.
void StepBuffers::Clear() {
    pairs.clear();
    contacts.clear();
    keys.clear();
    events.clear();
}

void StepBuffers::BuildEvents(PairTracker& tracker) {
    // A pair found both in contacts and by a sweep keeps the entry with contact points.
    std::sort(pairs.begin(), pairs.end(), [](const PairCandidate& x, const PairCandidate& y) {
        if (x.key != y.key) return x.key < y.key;
        // std::unique keeps the first of equal keys, so of two entries with 0 and 3 points the one
        // with 3 must sort first.
        if (x.contactCount != y.contactCount) return x.contactCount > y.contactCount;
        return x.contactStart < y.contactStart;
    });
    auto end = std::unique(pairs.begin(), pairs.end(),
                           [](const PairCandidate& x, const PairCandidate& y) { return x.key == y.key; });
    pairs.erase(end, pairs.end());
    keys.clear();
    for (const PairCandidate& p : pairs) keys.push_back(p.key);
    // keys is sorted and free of duplicates here. isNew is read by the same index as pairs, so
    // pairs must not be reordered after this.
    tracker.Advance(keys, isNew);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!isNew[i]) continue;
        const PairCandidate& p = pairs[i];
        ContactEvent& e = events.emplace_back();
        e.first = p.first->collider;
        e.second = p.second->collider;
        e.trigger = p.trigger;
        if (p.first->body) {
            e.firstBody = p.first->body->rigidbody;
            e.firstVelocity = BulletMath::FromBt(p.first->body->velocityBefore);
        }
        if (p.second->body) {
            e.secondBody = p.second->body->rigidbody;
            e.secondVelocity = BulletMath::FromBt(p.second->body->velocityBefore);
        }
        e.contactCount = static_cast<int>(p.contactCount);
        for (std::uint32_t c = 0; c < p.contactCount; ++c) e.contacts[c] = contacts[p.contactStart + c];
    }
}

} // namespace engine::physics_internal
