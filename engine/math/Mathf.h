/*
 * Stateless float helpers for clamping, blending, wrapping and stepping values.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers shared by the maths types; angles are in degrees.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float DEG2RAD = PI / 180.0f;
    static constexpr float RAD2DEG = 180.0f / PI;
    static constexpr float EPSILON = 1e-6f;

    // The upper bound is applied last, so hi wins if lo is greater than hi.
    static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b, so callers never divide by zero.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    // The tolerance grows with the larger value but never drops below 1e-5: around 1000 it is
    // about 0.01.
    static bool Approximately(float a, float b) {
        return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
    }
    // Wraps an angle into [-180, 180).
    static float WrapAngle(float degrees) {
        // fmod keeps the sign of its input, hence the correction: -190 gives -10, then 350, and
        // returns 170.
        float a = std::fmod(degrees + 180.0f, 360.0f);
        if (a < 0) a += 360.0f;
        return a - 180.0f;
    }
    // floor rounds down for negative t too, so Repeat(-1, 3) is 2, not -1.
    static float Repeat(float t, float length) { return length == 0 ? 0 : t - std::floor(t / length) * length; }
    static float PingPong(float t, float length) {
        // With t = 5 and length = 3, r is 5 and the result 3 - 2 = 1, on the way back down.
        float r = Repeat(t, length * 2.0f);
        return length - std::fabs(r - length);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Landing on the target inside the last step prevents overshooting and swinging around it.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
};

} // namespace engine
