/*
 * Hands out handles for engine objects and keeps the slot table that turns them back into
 * pointers. Reserve takes a slot, Bind puts an object into it, and Release empties it and returns
 * its index to the free heap. Object holds a raw pointer to this table and its length, so both
 * must be published again after each growth.
 */
#include "engine/core/ObjectRegistry.h"
#include <algorithm>
#include <functional>
#include <stdexcept>

namespace engine {

std::uint64_t ObjectRegistry::_nextInstanceId = 1;
std::size_t ObjectRegistry::_live = 0;

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    // An empty entry first: index 0 means null, and a handle's index is its position.
    // Never destroyed: objects held by statics may die after this unit.
    static auto* slots = [] {
        auto* table = new std::vector<Slot>(1);
        // Room for a busy scene, so its objects come and go without growing the table.
        table->reserve(INITIAL_SLOTS);
        Publish(*table);
        return table;
    }();
    return *slots;
}

void ObjectRegistry::Publish(const std::vector<Slot>& slots) {
    Object::_slots = slots.data();
    Object::_slotCount = static_cast<std::uint32_t>(slots.size());
}

std::vector<std::uint32_t>& ObjectRegistry::FreeList() {
    static auto* freeList = [] {
        auto* list = new std::vector<std::uint32_t>();
        list->reserve(INITIAL_SLOTS);
        return list;
    }();
    return *freeList;
}

ObjectHandle ObjectRegistry::Reserve() {
    auto& slots = Slots();
    auto& freeList = FreeList();
    std::uint32_t index;
    if (!freeList.empty()) {
        // With std::greater the heap keeps its smallest index on top: of free slots 5, 2 and 9,
        // slot 2 moves to the back and is taken.
        std::pop_heap(freeList.begin(), freeList.end(), std::greater<>());
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        // Growth may move the table, and the count changes even when it does not.
        Publish(slots);
    }
    slots[index].reserved = true;
    return {index, slots[index].generation};
}

void ObjectRegistry::Bind(Object& object, ObjectHandle reserved) {
    if (reserved.IsNull()) reserved = Reserve();
    auto& slot = Slots().at(reserved.index);
    // A reservation is good for one Bind: the flag is cleared below, so using the same handle
    // twice throws.
    if (!slot.reserved || slot.generation != reserved.generation || slot.object != nullptr)
        throw std::logic_error("ObjectRegistry: binding to a slot that was not reserved");
    slot.object = &object;
    slot.reserved = false;
    object._handle = reserved;
    object._instanceId = _nextInstanceId++;
    ++_live;
}

void ObjectRegistry::Release(Object& object) {
    ObjectHandle h = object._handle;
    if (h.IsNull()) return;
    auto& slots = Slots();
    if (h.index < slots.size() && slots[h.index].object == &object) {
        slots[h.index].object = nullptr;
        // The generation moves on here, before the slot can be reused, so handles to the dead
        // object stop matching at once.
        slots[h.index].generation = ObjectHandle::NextGeneration(slots[h.index].generation);
        auto& freeList = FreeList();
        freeList.push_back(h.index);
        std::push_heap(freeList.begin(), freeList.end(), std::greater<>());
        --_live;
    }
    object._handle = {};
}

Object* ObjectRegistry::Resolve(ObjectHandle handle) { return Object::Resolve(handle); }

std::size_t ObjectRegistry::LiveCount() { return _live; }

} // namespace engine
