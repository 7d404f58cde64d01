#pragma once
#include <cstdint>
#include "engine/tween/Ease.h"
#include "engine/tween/PlaybackState.h"
#include "engine/tween/TweenAccessor.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// How the next step may move a tween. General: through every check of the
// general step. Forward and Backward (the return half of a yoyo): the short
// step, for a running tween past its delay, with no per-step callback and a
// duration above 0, which the general step grants at its end and anything
// that changes the tween revokes. The short step still checks that the
// write target and the owner are alive, and hands over to the general step
// when the cycle would end.
enum class StepPath : std::uint8_t { General, Forward, Backward };

// One pooled tween, two cache lines: what the short step reads, then the
// accessor with its context. Plain data: the manager owns every slot and
// reuses it; callbacks live in a parallel pool, away from what every step reads.
struct alignas(64) TweenSlot : PlaybackState {
    TweenValue start;
    TweenValue end;
    // The object written to; the tween dies with it. Null for free setters and timers.
    ObjectHandle writeTarget;
    TweenValueKind kind = TweenValueKind::None;
    Ease ease = Ease::OutQuad;
    StepPath path = StepPath::General;
    bool relative : 1 = false;
    // A delayed call fires its completion callback at the end of every cycle.
    bool callEachLoop : 1 = false;
    // Driven by a sequence (its own controls do nothing).
    bool inSequence : 1 = false;
    // Inside a sequence the tween stopped writing (its object died or its owner was killed).
    bool inert : 1 = false;
    // Null for a timer (a delayed call), which writes nothing.
    const TweenAccessor* access = nullptr;
    TweenAccessor::Context context;
};

static_assert(sizeof(TweenSlot) == 128, "a tween slot is two cache lines");

} // namespace engine
