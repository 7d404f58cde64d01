#pragma once
#include <cstdint>

namespace engine {

// Names one routine started on the scheduler: a slot index (1-based, 0 is
// null) plus the slot's generation, so a handle to an ended routine goes
// stale instead of naming whatever reuses the slot.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

} // namespace engine
