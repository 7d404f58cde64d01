#include "engine/tween/Ease.h"
#include <cmath>
#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float HALF_PI = Mathf::PI * 0.5f;
constexpr float BACK_OVERSHOOT = 1.70158f;
} // namespace

float Evaluate(Ease ease, float t) {
    // Exact ends, so a finished tween lands on its end value bit for bit.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * HALF_PI);
    case Ease::OutSine: return std::sin(t * HALF_PI);
    case Ease::InOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (BACK_OVERSHOOT + 1.0f) * u * u * u + BACK_OVERSHOOT * u * u;
    }
    }
    return t;
}

} // namespace engine
