/*
 * Ties a frame system's registration to the life of a component: construction adds the system to
 * the world and destruction takes it out. Install and Remove make and destroy the object that
 * carries the component.
 */
#include "engine/core/SystemHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SystemHolder::SystemHolder(World& world, std::unique_ptr<FrameSystem> system)
    : _world(world), _system(std::move(system)) {
    _world.AddSystem(_system.get());
}

// Runs before the members are destroyed, so the world drops its raw pointer while the system still
// exists.
SystemHolder::~SystemHolder() { _world.RemoveSystem(_system.get()); }

Ref<SystemHolder> SystemHolder::Install(World& world, std::string name, std::unique_ptr<FrameSystem> system) {
    if (&world != World::CurrentOrNull()) {
        Log::Error("[SystemHolder] Only the current world can be attached: " + name);
        return nullptr;
    }
    GameObject* object = GameObject::CreateTemplate(std::move(name));
    return Ref<SystemHolder>(object->AddComponent<SystemHolder>(world, std::move(system)));
}

void SystemHolder::Remove(Ref<SystemHolder>& holder) {
    if (SystemHolder* h = holder.Get()) h->_world.DestroyImmediate(&h->gameObject());
    holder = nullptr;
}

} // namespace engine
