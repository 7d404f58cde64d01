#pragma once
#include <cstdint>

namespace engine {

// Identity of a tween or sequence: its manager, its pool slot and the slot's
// generation. Generation 0 is null; a killed tween's slot moves to a new
// generation, so old ids go stale instead of reaching a recycled tween.
struct TweenId {
    std::uint32_t manager = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool sequence = false;

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const TweenId&) const = default;
};

} // namespace engine
