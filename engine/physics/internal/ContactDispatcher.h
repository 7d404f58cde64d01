#pragma once
#include <vector>
#include "engine/core/Ref.h"
#include "engine/physics/internal/ContactEvent.h"

namespace engine {
class Component;
class GameObject;
}

namespace engine::physics_internal {

// Calls OnTriggerEnter / OnCollisionEnter for each event on every component
// of both objects (and of the objects of their bodies when those differ).
// Each call is guarded; an event whose collider left physics, or died,
// during earlier calls is skipped, and no call reaches a destroyed object.
class ContactDispatcher {
public:
    ContactDispatcher() { _components.reserve(64); }
    void Dispatch(const std::vector<ContactEvent>& events);

private:
    void CallTrigger(const Ref<Collider>& receiver, const Ref<Rigidbody>& receiverBody, const Ref<Collider>& other);
    void CallCollision(const Ref<Collider>& receiver, const Ref<Rigidbody>& receiverBody, const Collision& collision);
    template <class F>
    void ForEachComponent(const Ref<Collider>& receiver, const Ref<Rigidbody>& receiverBody, F&& call);

    std::vector<Ref<Component>> _components;
};

} // namespace engine::physics_internal
