#pragma once
#include "engine/core/Clock.h"

namespace engine {

// Headless clock: every frame lasts exactly `step` seconds (1/60 by
// default), whatever the wall clock does, so runs are repeatable.
class SimulatedClock : public Clock {
public:
    explicit SimulatedClock(double step = 1.0 / 60.0) : _step(step) {}
    double BeginFrame(int) override {
        ++_frames;
        return _step;
    }
    // Frames times the step, without summing round-off over long runs.
    double Now() const override { return _base + _step * static_cast<double>(_frames - _framesAtBase); }
    void SetStep(double step) {
        _base = Now();
        _framesAtBase = _frames;
        _step = step;
    }

private:
    double _step;
    double _base = 0;
    long long _frames = 0, _framesAtBase = 0;
};

} // namespace engine
