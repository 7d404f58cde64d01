#pragma once
#include <cstdint>
#include <vector>
#include "engine/core/Object.h"

namespace engine {

// Slot table behind handles. Slots are reused with a new generation, so a
// stale handle never resolves to a newer object. The lowest free slot is
// reused first: which slots new objects get depends only on which are in
// use, not on the order earlier objects died, so a world made after every
// object of an earlier one has gone numbers its objects as in a fresh
// process, and live slots stay packed at the front of the table. Main
// thread only.
class ObjectRegistry {
public:
    // Reserves a slot for an object that is about to be created; used by
    // copying so references can be redirected before the copy exists.
    static ObjectHandle Reserve();
    // Binds an object to a reserved slot (or a fresh one when handle is null).
    static void Bind(Object& object, ObjectHandle reserved);
    static void Release(Object& object);
    static Object* Resolve(ObjectHandle handle);
    static std::size_t LiveCount();

private:
    using Slot = Object::Slot;
    static constexpr std::size_t INITIAL_SLOTS = 16384;
    static std::vector<Slot>& Slots();
    // Points Object::Resolve at the table after it has grown.
    static void Publish(const std::vector<Slot>& slots);
    // Free slots as a min-heap.
    static std::vector<std::uint32_t>& FreeList();
    static std::uint64_t _nextInstanceId;
    static std::size_t _live;
};

} // namespace engine
