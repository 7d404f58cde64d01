#pragma once
#include <cstddef>

namespace engine::physics_internal {

struct BodyRecord;

// What the pair filter and the contact reader need to know about a
// simulation object; each object's user pointer points at one.
struct ProxyInfo {
    enum class Kind { Body, Collider };

    explicit ProxyInfo(Kind k) : kind(k) {}
    Kind kind;
    int layer = 0;
    bool isTrigger = false;
    // The body this object belongs to or moves with (itself for a body);
    // null for a static collider.
    BodyRecord* body = nullptr;
    // Index in the scene's list of records of this kind.
    std::size_t slot = 0;
};

} // namespace engine::physics_internal
