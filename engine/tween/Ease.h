#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

// Easing curves of the tween facility; OutQuad is the default of every tween.
enum class Ease : std::uint8_t { Linear, InSine, OutSine, InOutSine, OutQuad, OutBack };

// The eased progress of `t` (clamped to [0, 1]); 0 gives 0 and 1 gives 1
// exactly. OutBack overshoots past 1 in between (overshoot 1.70158).
// Inline: every tween evaluates it on every step.
inline float Evaluate(Ease ease, float t) {
    constexpr float PI = 3.14159265358979323846f;
    constexpr float BACK_OVERSHOOT = 1.70158f;
    // Exact ends, so a finished tween lands on its end value bit for bit.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * PI * 0.5f);
    case Ease::OutSine: return std::sin(t * PI * 0.5f);
    case Ease::InOutSine: return -0.5f * (std::cos(PI * t) - 1.0f);
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (BACK_OVERSHOOT + 1.0f) * u * u * u + BACK_OVERSHOOT * u * u;
    }
    }
    return t;
}

} // namespace engine
