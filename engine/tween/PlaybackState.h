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

    Callback<>& Get(Which which) {
        return which == COMPLETE ? onComplete : which == UPDATE ? onUpdate : onStepComplete;
    }
};

// Timing and life state shared by pooled tweens and sequences. Times are in
// seconds of the clock the tween follows (game or real).
struct PlaybackState {
    std::uint32_t generation = Handle<Tween>::FIRST_GENERATION;
    bool alive = false;
    // Killed while one of its callbacks runs: the slot is freed once it returns.
    bool pendingRelease = false;
    std::uint8_t busy = 0;
    // The callback being run (it cannot be replaced meanwhile).
    const Callback<>* running = nullptr;

    bool started = false; // start values taken (first step after the delay)
    bool delayDone = false;
    bool paused = false;
    bool completed = false; // reached its end and kept alive (auto-kill off)
    bool completing = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;

    LoopType loopType = LoopType::Restart;
    int loops = 1; // -1: forever
    int completedLoops = 0;
    float delay = 0;
    float duration = 0; // one cycle
    double inverseDuration = 0; // 1 / duration, or 0 for an instant cycle
    double delayElapsed = 0;
    double position = 0; // within the current cycle
    // Step counter value at creation: a tween made during a step waits for the next.
    std::uint64_t bornStep = 0;

    ObjectHandle owner; // null: no owner
    // Which of the slot's callbacks are set, so stepping reads them only then.
    std::uint8_t callbackMask = 0;

    bool Forever() const { return loops < 0; }
    int TotalLoops() const { return loops < 0 ? 1 : (loops < 1 ? 1 : loops); }
};

} // namespace engine
