/*
 * Delivers each contact event to both of its sides, the first collider's side before the second's.
 * Dispatch drops events whose colliders are gone, MakeCollision turns a solid event into the view
 * of one side, and ForEachComponent runs the handlers on the collider's own object and then on its
 * body's object. The component list is a member refilled for each receiver, so one Dispatch must
 * finish before another starts on the same dispatcher.
 */
#include "engine/physics/internal/ContactDispatcher.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine::physics_internal {

namespace {

Collision MakeCollision(const ContactEvent& e, bool forFirst) {
    Collision c;
    const Ref<Collider>& self = forFirst ? e.first : e.second;
    const Ref<Collider>& other = forFirst ? e.second : e.first;
    c.collider = other;
    if (Collider* o = other.Get()) c.gameObject = Ref<GameObject>(o->gameObject());
    c.rigidbody = forFirst ? e.secondBody : e.firstBody;
    // The receiver's velocity minus the other's: with 3 and -1 along an axis, the first side gets
    // 4 and the second -4.
    c.relativeVelocity = forFirst ? e.firstVelocity - e.secondVelocity : e.secondVelocity - e.firstVelocity;
    c.contactCount = e.contactCount;
    for (int i = 0; i < e.contactCount; ++i) {
        const RawContact& raw = e.contacts[static_cast<std::size_t>(i)];
        ContactPoint& p = c.contacts[static_cast<std::size_t>(i)];
        p.point = raw.point;
        // Stored normals point toward the first collider, so flipping for the second makes each
        // receiver see the normal pointing toward itself.
        p.normal = forFirst ? raw.normal : -raw.normal;
        p.separation = raw.separation;
        p.thisCollider = self;
        p.otherCollider = other;
    }
    return c;
}

} // namespace

template <class F>
void ContactDispatcher::ForEachComponent(const Ref<Collider>& receiver, const Ref<Rigidbody>& receiverBody, F&& call) {
    Collider* c = receiver.Get();
    if (!c) return;
    GameObject* own = &c->gameObject();
    Rigidbody* body = receiverBody.Get();
    GameObject* bodyObject = body ? &body->gameObject() : nullptr;
    // Taken first: handlers may add or remove components while we call.
    _components.clear();
    for (const auto& comp : own->components()) _components.emplace_back(comp.get());
    // Without the second test, a body on the collider's own object would have its handlers called
    // twice.
    if (bodyObject && bodyObject != own)
        for (const auto& comp : bodyObject->components()) _components.emplace_back(comp.get());
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* target = _components[i].Get();
        // Checked just before each call, because an earlier handler in this loop may have
        // destroyed the component.
        if (!target || target->IsAwaitingDestruction() || !target->IsCreated()) continue;
        Guarded([&] { call(*target); });
    }
}

void ContactDispatcher::CallTrigger(const Ref<Collider>& receiver, const Ref<Rigidbody>& receiverBody,
                                    const Ref<Collider>& other) {
    ForEachComponent(receiver, receiverBody, [&](Component& target) {
        // Resolved again for each component, as a previous handler may have destroyed the other
        // collider and the callback takes a reference.
        if (Collider* o = other.Get()) target.OnTriggerEnter(*o);
    });
}

void ContactDispatcher::CallCollision(const Ref<Collider>& receiver, const Ref<Rigidbody>& receiverBody,
                                      const Collision& collision) {
    ForEachComponent(receiver, receiverBody, [&](Component& target) {
        if (collision.collider.Get()) target.OnCollisionEnter(collision);
    });
}

void ContactDispatcher::Dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        Collider* a = e.first.Get();
        Collider* b = e.second.Get();
        if (!a || !b || !a->isInWorld() || !b->isInWorld()) continue;
        if (e.trigger) {
            CallTrigger(e.first, e.firstBody, e.second);
            CallTrigger(e.second, e.secondBody, e.first);
        } else {
            CallCollision(e.first, e.firstBody, MakeCollision(e, true));
            // Built after the first side's handlers have run: if they destroyed the first
            // collider, its reference yields null and CallCollision calls nothing.
            CallCollision(e.second, e.secondBody, MakeCollision(e, false));
        }
    }
}

} // namespace engine::physics_internal
