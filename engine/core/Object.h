#pragma once
#include <cstdint>
#include <string>
#include "engine/core/Handle.h"

namespace engine {

class Object;
// The identity of a live object in the object registry.
using ObjectHandle = Handle<Object>;

// Base of every engine object (game objects, components, assets). Each live
// object owns a registry slot; destroying it frees the slot, so every Ref to
// it reads as null from then on. Copying an object gives the copy a new
// identity and the same name.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    ObjectHandle Handle() const { return _handle; }
    // True from the moment its destruction is asked for until it is gone: it
    // runs no further steps and hears no hub it subscribed to.
    virtual bool IsAwaitingDestruction() const { return false; }
    // A process-wide unique number, never reused.
    std::uint64_t GetInstanceId() const { return _instanceId; }

    // Resolves a handle to its live object, or nullptr when it is null or
    // stale. Inline: every Ref read comes here.
    static Object* Resolve(ObjectHandle handle) {
        if (handle.index >= _slotCount) return nullptr;
        const Slot& slot = _slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

private:
    friend class ObjectRegistry;
    // One entry of the registry's slot table (ObjectRegistry).
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = ObjectHandle::FIRST_GENERATION;
        bool reserved = false;
    };
    // The registry's table as Resolve reads it, updated whenever it grows.
    // An empty entry comes first, so a handle's index is its position in the
    // table, and no generation is 0, so the null handle resolves to null.
    static inline const Slot* _slots = nullptr;
    static inline std::uint32_t _slotCount = 0;

    ObjectHandle _handle;
    std::uint64_t _instanceId = 0;
};

} // namespace engine
