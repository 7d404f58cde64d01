#pragma once
#include <cstdint>
#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"

namespace engine {

// The callbacks of a pooled tween or sequence; kept apart from the state
// that every step reads.
struct SlotCallbacks {
    enum Which : std::uint8_t { COMPLETE = 1, UPDATE = 2, STEP_COMPLETE = 4 };

    Callback<> onComplete;
    Callback<> onUpdate;
    Callback<> onStepComplete;
    // The callback being run (it cannot be replaced meanwhile).
    const Callback<>* running = nullptr;

    Callback<>& Get(Which which) {
        return which == COMPLETE ? onComplete : which == UPDATE ? onUpdate : onStepComplete;
    }
};

// Timing and life state shared by pooled tweens and sequences. Times are in
// seconds of the clock the tween follows (game or real). What every step
// reads comes first; flags that only the general step reads are bits.
struct PlaybackState {
    // Within the current cycle; until the delay is over, the seconds of delay passed.
    double position = 0;
    double inverseDuration = 0; // 1 / duration, or 0 for an instant cycle
    float duration = 0; // one cycle
    float delay = 0;
    int loops = 1; // -1: forever
    int completedLoops = 0;
    ObjectHandle owner; // null: no owner
    std::uint32_t generation = Handle<Tween>::FIRST_GENERATION;
    // Step counter value at creation: a tween made during a step waits for the next.
    std::uint32_t bornStep = 0;

    bool alive = false;
    std::uint8_t busy = 0;
    // Which of the slot's callbacks are set, so stepping reads them only then.
    std::uint8_t callbackMask = 0;
    bool ignoreTimeScale = false;
    LoopType loopType = LoopType::Restart;
    // Killed while one of its callbacks runs: the slot is freed once it returns.
    bool pendingRelease : 1 = false;
    bool started : 1 = false; // start values taken (first step after the delay)
    bool delayDone : 1 = false;
    bool paused : 1 = false;
    bool completed : 1 = false; // reached its end and kept alive (auto-kill off)
    bool completing : 1 = false;
    bool autoKill : 1 = true;

    bool Forever() const { return loops < 0; }
    int TotalLoops() const { return loops < 0 ? 1 : (loops < 1 ? 1 : loops); }
    // Seconds played in the current cycle (0 while the delay runs).
    double PlayedInCycle() const { return delayDone ? position : 0.0; }
};

} // namespace engine
