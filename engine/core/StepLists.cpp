/*
 * Gives each behaviour one slot in a table and files that slot's index under the passes its hooks
 * ask for. Destroying a behaviour only has to null its slot, and the passes skip the null. Add
 * takes a slot, Forget empties it, and Compact later removes the emptied indices from the lists
 * before handing the slots back to Add.
 */
#include "engine/core/StepLists.h"
#include <algorithm>
#include "engine/core/Behaviour.h"

namespace engine {

namespace {

constexpr std::size_t RESERVED = 1024;
// A sweep of every list when this share of the entries has been cleared.
constexpr std::size_t CLEARED_SHARE_DIVISOR = 8;

// Indexed by Pass, so the order here must follow that enum.
constexpr std::uint8_t HOOK_OF_PASS[StepLists::PASS_COUNT] = {
    Component::FIXED_STEP,    Component::FRAME,        Component::AFTER_FRAME,
    Component::IMMEDIATE_GUI, Component::FOCUS_CHANGE, Component::QUIT,
};

} // namespace

StepLists::StepLists() {
    _entries.reserve(RESERVED);
    _cleared.reserve(RESERVED);
    _free.reserve(RESERVED);
    for (auto& list : _passes) list.reserve(RESERVED);
    _unstarted.reserve(RESERVED);
}

StepLists::~StepLists() {
    for (Behaviour* b : _entries)
        if (b) b->_stepLists = nullptr;
}

void StepLists::Add(Behaviour& behaviour) {
    if (behaviour._stepLists) return;
    std::uint32_t entry;
    if (!_free.empty()) {
        entry = _free.back();
        _free.pop_back();
        _entries[entry] = &behaviour;
    } else {
        entry = static_cast<std::uint32_t>(_entries.size());
        _entries.push_back(&behaviour);
    }
    behaviour._stepLists = this;
    behaviour._stepEntry = entry;
    const std::uint8_t hooks = behaviour.stepHooks();
    for (std::size_t p = 0; p < PASS_COUNT; ++p)
        if (hooks & HOOK_OF_PASS[p]) _passes[p].push_back(entry);
    _unstarted.push_back(entry);
}

void StepLists::Forget(Behaviour& behaviour) {
    if (behaviour._stepLists != this) return;
    _entries[behaviour._stepEntry] = nullptr;
    // Not put on the free list yet: the lists still name this index, so a behaviour given it now
    // would be stepped at the dead one's place as well as its own.
    _cleared.push_back(behaviour._stepEntry);
    behaviour._stepLists = nullptr;
}

void StepLists::DropStarted() {
    std::erase_if(_unstarted, [this](std::uint32_t e) {
        const Behaviour* b = _entries[e];
        return !b || b->IsStarted();
    });
}

void StepLists::Compact() {
    if (_cleared.empty()) return;
    std::size_t entries = _unstarted.size();
    for (const auto& list : _passes) entries += list.size();
    // With 800 indices listed, 99 cleared slots (792) wait and 100 (800) start the sweep.
    if (_cleared.size() * CLEARED_SHARE_DIVISOR < entries) return;
    auto cleared = [this](std::uint32_t e) { return _entries[e] == nullptr; };
    for (auto& list : _passes) std::erase_if(list, cleared);
    std::erase_if(_unstarted, cleared);
    _free.insert(_free.end(), _cleared.begin(), _cleared.end());
    _cleared.clear();
}

} // namespace engine
