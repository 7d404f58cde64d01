#pragma once

namespace engine {

// Source of frame times. BeginFrame returns the real seconds since the
// previous frame; a real clock may sleep first to hold the target rate.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double BeginFrame(int targetFrameRate) = 0;
    // Seconds since the clock was made.
    virtual double Now() const = 0;
};

} // namespace engine
