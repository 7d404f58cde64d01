#pragma once
#include <memory>
#include "engine/core/SystemHolder.h"

namespace engine {

class World;

// Plugs something outside the world (a window, a page) into the world's
// frame through a frame system of its own, `System`, which the world holds.
// `System` is built from the world and reaches its owner through its public
// `owner` pointer, which Unlink clears, so a system the world still runs
// after its owner has let go calls nobody. world() is null once the world
// has ended.
template <class Owner, class System>
class SystemLink {
public:
    SystemLink() = default;
    SystemLink(const SystemLink&) = delete;
    SystemLink& operator=(const SystemLink&) = delete;
    ~SystemLink() { Unlink(); }

    // Replaces any earlier link; false (and nothing linked) where the world takes no system.
    bool Link(World& world, const char* name, Owner& owner) {
        Unlink();
        auto system = std::make_unique<System>(world);
        system->owner = &owner;
        _holder = SystemHolder::Install(world, name, std::move(system));
        if (!_holder) return false;
        _world = &world;
        return true;
    }

    void Unlink() {
        if (SystemHolder* h = _holder.Get()) static_cast<System&>(h->system()).owner = nullptr;
        SystemHolder::Remove(_holder);
        _world = nullptr;
    }

    World* world() const { return _holder.IsAlive() ? _world : nullptr; }

private:
    Ref<SystemHolder> _holder;
    World* _world = nullptr;
};

} // namespace engine
