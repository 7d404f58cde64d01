#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// A checked handle to one slot of a pool (objects, tweens, routines): the
// slot's index plus the generation the slot had when the handle was made.
// Index 0 is null; index i names slot i - 1. Freeing a slot moves it on to
// its next generation, so a handle to whatever lived there goes stale instead
// of naming the next occupant. The tag keeps handles of different pools apart.
template <class Tag>
struct Handle {
    static constexpr std::uint32_t FIRST_GENERATION = 1;

    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    static constexpr Handle OfSlot(std::uint32_t slot, std::uint32_t generation) { return {slot + 1, generation}; }
    // The generation a slot moves on to when it is freed; never 0.
    static constexpr std::uint32_t NextGeneration(std::uint32_t generation) {
        return generation + 1 == 0 ? FIRST_GENERATION : generation + 1;
    }

    constexpr bool IsNull() const { return index == 0; }
    // Only for handles that are not null.
    constexpr std::uint32_t Slot() const { return index - 1; }
    constexpr bool operator==(const Handle&) const = default;
};

} // namespace engine

template <class Tag>
struct std::hash<engine::Handle<Tag>> {
    std::size_t operator()(const engine::Handle<Tag>& h) const noexcept {
        return std::hash<std::uint64_t>()((std::uint64_t(h.index) << 32) | h.generation);
    }
};
