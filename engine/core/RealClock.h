#pragma once
#include <chrono>
#include "engine/core/Clock.h"

namespace engine {

// Wall clock for windowed play; holds the target frame rate by sleeping
// when the frame finished early (unless vsync already does it).
class RealClock : public Clock {
public:
    RealClock();
    double BeginFrame(int targetFrameRate) override;
    double Now() const override;
    void Restart() override;
    // When the display already paces frames, no sleep is added.
    void SetPacedByDisplay(bool paced) { _pacedByDisplay = paced; }

private:
    using Steady = std::chrono::steady_clock;
    Steady::time_point _start, _last;
    bool _pacedByDisplay = false;
};

} // namespace engine
