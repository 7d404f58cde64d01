#pragma once

namespace engine {

// Source of frame times. BeginFrame returns the real seconds since the
// previous frame; a real clock may sleep first to hold the target rate.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double BeginFrame(int targetFrameRate) = 0;
    // Seconds since the clock was made, or since its last Restart.
    virtual double Now() const = 0;
    // Counts from now on: the time spent building the first scene is not
    // part of the first frame nor of the run's timeline.
    virtual void Restart() {}
};

} // namespace engine
