#pragma once

namespace engine {

// A second-order filter section (low-, high- or band-pass) whose cutoff can
// be moved while running without clearing its state.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };

    // Cutoff in Hz, kept inside (10 Hz, 0.45 x rate); q > 0 (0.707 is flat).
    void Set(Type type, float cutoff, float q, int sampleRate);
    float Process(float x) {
        const float y = _b0 * x + _z1;
        _z1 = _b1 * x - _a1 * y + _z2;
        _z2 = _b2 * x - _a2 * y;
        return y;
    }
    void Reset() { _z1 = _z2 = 0.0f; }

private:
    float _b0 = 1.0f, _b1 = 0.0f, _b2 = 0.0f, _a1 = 0.0f, _a2 = 0.0f;
    float _z1 = 0.0f, _z2 = 0.0f;
};

} // namespace engine
