#pragma once
#include "engine/core/Clock.h"

namespace engine {

// Headless clock: every frame lasts exactly `step` seconds (1/60 by
// default), whatever the wall clock does, so runs are repeatable.
class SimulatedClock : public Clock {
public:
    explicit SimulatedClock(double step = 1.0 / 60.0) : _step(step) {}
    double BeginFrame(int) override {
        _now += _step;
        return _step;
    }
    double Now() const override { return _now; }
    void SetStep(double step) { _step = step; }

private:
    double _step;
    double _now = 0;
};

} // namespace engine
