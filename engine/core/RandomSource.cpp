/*
 * Expands a 64-bit seed into four words of state and draws floats, integers and points from them.
 * Each draw goes through NextUInt, so the number and order of calls decide what later calls
 * return. Integer ranges and sphere points may use a varying number of draws, because they reject
 * some values and try again.
 */
#include "engine/core/RandomSource.h"
#include <cmath>

namespace engine {

static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

void RandomSource::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    _s[0] = static_cast<std::uint32_t>(a);
    _s[1] = static_cast<std::uint32_t>(a >> 32);
    _s[2] = static_cast<std::uint32_t>(b);
    _s[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would stay zero forever, since the steps only xor, shift and rotate it.
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

std::uint32_t RandomSource::NextUInt() {
    const std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    const std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

float RandomSource::Value() {
    // 24 random bits over 2^24 - 1 steps, so 0 and 1 are both reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the span from the lowest to the highest int does not fit in an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased for spans that do not divide 2^32.
    const std::uint64_t limit = (0x100000000ull / span) * span;
    // For a span of 10 the limit is 4294967290, so the top six values are drawn again.
    std::uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

Vector3 RandomSource::InsideUnitSphere() {
    for (;;) {
        // Braces fix the order of the three draws, which an ordinary function call would not.
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    for (;;) {
        Vector3 v = InsideUnitSphere();
        float m = v.Magnitude();
        // A vector near zero length has no dependable direction to scale up.
        if (m > 1e-4f) return v / m;
    }
}

RandomSource& Random::Source() {
    static RandomSource source(1);
    return source;
}

RandomSource& Random::EffectSource() {
    static RandomSource source(1 ^ EFFECT_STREAM);
    return source;
}

} // namespace engine
