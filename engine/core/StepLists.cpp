#include "engine/core/StepLists.h"
#include <algorithm>
#include "engine/core/Behaviour.h"

namespace engine {

namespace {

constexpr std::size_t RESERVED = 1024;
// A sweep of every list when this share of the entries may be dead.
constexpr std::size_t DEAD_SHARE_DIVISOR = 8;

constexpr std::uint8_t HOOK_OF_PASS[StepLists::PASS_COUNT] = {
    Component::FIXED_STEP,    Component::FRAME,        Component::AFTER_FRAME,
    Component::IMMEDIATE_GUI, Component::FOCUS_CHANGE, Component::QUIT,
};

bool IsDead(ObjectHandle h) { return Object::Resolve(h) == nullptr; }

} // namespace

StepLists::StepLists() {
    for (auto& list : _passes) list.reserve(RESERVED);
    _unstarted.reserve(RESERVED);
}

Behaviour* StepLists::Resolve(ObjectHandle handle) { return static_cast<Behaviour*>(Object::Resolve(handle)); }

void StepLists::Add(Behaviour& behaviour) {
    const ObjectHandle h = behaviour.Handle();
    const std::uint8_t hooks = behaviour.stepHooks();
    for (std::size_t p = 0; p < PASS_COUNT; ++p)
        if (hooks & HOOK_OF_PASS[p]) _passes[p].push_back(h);
    _unstarted.push_back(h);
}

void StepLists::DropStarted() {
    std::erase_if(_unstarted, [](ObjectHandle h) {
        const Behaviour* b = Resolve(h);
        return !b || b->IsStarted();
    });
}

void StepLists::Compact() {
    if (_destroyedSinceCompaction == 0) return;
    std::size_t entries = _unstarted.size();
    for (const auto& list : _passes) entries += list.size();
    if (_destroyedSinceCompaction * DEAD_SHARE_DIVISOR < entries) return;
    for (auto& list : _passes) std::erase_if(list, IsDead);
    std::erase_if(_unstarted, IsDead);
    _destroyedSinceCompaction = 0;
}

} // namespace engine
