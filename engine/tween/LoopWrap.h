#pragma once
#include <cmath>

namespace engine {

// Where a play position that ran past the end of its cycle lands: the whole
// cycles it passed and the remainder. One division however short the cycle,
// so a 1e-20 s loop costs no more than a 1 s one.
struct LoopWrap {
    // At most this many cycle-end callbacks in one step; the cycles past it
    // still count, they only pass in silence.
    static constexpr int MAX_CYCLE_CALLS_PER_STEP = 100;
    // A forever loop counts its cycles modulo this even number: the count
    // stays in range and keeps its parity (the direction of a yoyo).
    static constexpr double FOREVER_COUNT_MODULUS = 1073741824.0;

    double cycles = 0; // whole cycles passed
    double position = 0; // seconds into the cycle reached

    // `position` seconds into a cycle of `duration` (> 0) seconds.
    static LoopWrap Of(double position, double duration) {
        if (position < duration) return {0, position};
        // Exact for one cycle, which is nearly every step.
        if (position < 2 * duration) return {1, position - duration};
        const double rest = std::fmod(position, duration);
        return {std::round((position - rest) / duration), rest};
    }

    // A forever loop's completed-cycle count after `more` cycles.
    static int AddForever(int done, double more) {
        const double sum = static_cast<double>(done) + std::fmod(more, FOREVER_COUNT_MODULUS);
        return static_cast<int>(std::fmod(sum, FOREVER_COUNT_MODULUS));
    }
};

} // namespace engine
