#pragma once

namespace engine {

// Resumes a routine once this many seconds of scaled game time have passed
// since the wait began; while the time scale is 0 it never resumes.
struct WaitForSeconds {
    float seconds = 0;
};

// Resumes a routine once this many real seconds have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0;
};

// Resumes a routine in the end-of-frame pass of the frame it began in, after drawing.
struct WaitForEndOfFrame {};

// Resumes a routine in the routine pass of the next frame.
struct NextFrame {};

// Any one of the waits above as a plain value, so that a wait can be held and
// handed around as a step. A default-made instruction waits for the next frame.
class WaitInstruction {
public:
    enum class Kind { NextFrame, Seconds, SecondsRealtime, EndOfFrame };

    constexpr WaitInstruction() = default;
    constexpr WaitInstruction(NextFrame) {}
    constexpr WaitInstruction(WaitForSeconds w) : _kind(Kind::Seconds), _seconds(w.seconds) {}
    constexpr WaitInstruction(WaitForSecondsRealtime w) : _kind(Kind::SecondsRealtime), _seconds(w.seconds) {}
    constexpr WaitInstruction(WaitForEndOfFrame) : _kind(Kind::EndOfFrame) {}

    constexpr Kind kind() const { return _kind; }
    // The seconds of a timed wait; 0 for the others.
    constexpr float seconds() const { return _seconds; }

private:
    Kind _kind = Kind::NextFrame;
    float _seconds = 0;
};

} // namespace engine
