#pragma once
#include <cstdint>
#include "engine/core/Handle.h"

namespace engine {

class Tween;

// Identity of a tween or sequence: the serial of its manager, which of the
// manager's two pools it lives in, and its checked handle in that pool.
// Killing a tween moves its slot on to a new generation, so old ids go stale
// instead of reaching a recycled tween.
struct TweenId {
    std::uint32_t manager = 0;
    Handle<Tween> handle;
    bool sequence = false;

    constexpr bool IsNull() const { return handle.IsNull(); }
    // The pool slot; only for ids that are not null.
    constexpr std::uint32_t Slot() const { return handle.Slot(); }
    constexpr bool operator==(const TweenId&) const = default;
};

} // namespace engine
