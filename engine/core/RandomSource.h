#pragma once
#include <cstdint>
#include "engine/math/Vector3.h"

namespace engine {

// Seeded, platform-independent pseudo-random numbers (xoshiro128**).
// Float ranges include both ends; integer ranges exclude the upper bound.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [min, max); returns min when max <= min.
    int Range(int minInclusive, int maxExclusive);
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    std::uint32_t _s[4];
};

// The engine's one random source, seeded by the world (--seed). Particle
// effects draw from a stream of their own, seeded from the same seed, so
// how much an effect draws never shifts what the game draws after it.
class Random {
public:
    static RandomSource& Source();
    static RandomSource& EffectSource();
    static void InitState(std::uint64_t seed) {
        Source().Seed(seed);
        EffectSource().Seed(seed ^ EFFECT_STREAM);
    }
    static float value() { return Source().Value(); }
    static float Range(float a, float b) { return Source().Range(a, b); }
    static int Range(int a, int b) { return Source().Range(a, b); }
    static Vector3 insideUnitSphere() { return Source().InsideUnitSphere(); }
    static Vector3 onUnitSphere() { return Source().OnUnitSphere(); }

private:
    static constexpr std::uint64_t EFFECT_STREAM = 0x9E3779B97F4A7C15ull;
};

} // namespace engine
