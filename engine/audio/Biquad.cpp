/*
 * Turns a filter type, cutoff and q into the five coefficients Process runs on.
 */
#include "engine/audio/Biquad.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Biquad::Set(Type type, float cutoff, float q, int sampleRate) {
    const double rate = sampleRate > 0 ? sampleRate : 48000;
    // At 48000 Hz the cutoff stays within 10 to 21600 Hz, so w stays below pi and alpha above 0.
    const double f = std::clamp(static_cast<double>(cutoff), 10.0, 0.45 * rate);
    const double w = 2.0 * std::numbers::pi * f / rate;
    const double alpha = std::sin(w) / (2.0 * std::max(static_cast<double>(q), 0.05));
    const double c = std::cos(w);
    double b0, b1, b2;
    switch (type) {
    case Type::LowPass:
        b0 = (1.0 - c) / 2.0;
        b1 = 1.0 - c;
        b2 = b0;
        break;
    case Type::HighPass:
        b0 = (1.0 + c) / 2.0;
        b1 = -(1.0 + c);
        b2 = b0;
        break;
    case Type::BandPass:
    default:
        // Unity gain at the centre frequency.
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    // Dividing through by a0 makes the leading feedback coefficient 1, which Process relies on: it
    // has no a0 term.
    const double a0 = 1.0 + alpha;
    _b0 = static_cast<float>(b0 / a0);
    _b1 = static_cast<float>(b1 / a0);
    _b2 = static_cast<float>(b2 / a0);
    _a1 = static_cast<float>(-2.0 * c / a0);
    _a2 = static_cast<float>((1.0 - alpha) / a0);
}

} // namespace engine
