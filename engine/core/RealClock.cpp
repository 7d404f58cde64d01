/*
 * Measures frame time on the steady clock and sleeps through what is left of a frame that ended
 * early. A frame's length runs from the previous BeginFrame or Restart and includes that sleep.
 */
#include "engine/core/RealClock.h"
#include <thread>

namespace engine {

RealClock::RealClock() : _start(Steady::now()), _last(_start) {}

double RealClock::BeginFrame(int targetFrameRate) {
    if (targetFrameRate > 0 && !_pacedByDisplay) {
        auto frame = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
        // At 50 frames a second, a frame begun at 1.00 s is due at 1.02 s.
        auto due = _last + frame;
        if (Steady::now() < due) std::this_thread::sleep_until(due);
    }
    auto now = Steady::now();
    double dt = std::chrono::duration<double>(now - _last).count();
    _last = now;
    return dt;
}

void RealClock::Restart() { _start = _last = Steady::now(); }

double RealClock::Now() const { return std::chrono::duration<double>(Steady::now() - _start).count(); }

} // namespace engine
