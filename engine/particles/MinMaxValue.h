#pragma once
#include "engine/core/RandomSource.h"
#include "engine/math/Color.h"

namespace engine {

// A particle setting that is either one constant or a uniform random pick
// between two values (both ends included), drawn once per particle.
template <class T>
struct MinMaxValue {
    T min{};
    T max{};
    bool random = false;

    constexpr MinMaxValue() = default;
    constexpr MinMaxValue(T constant) : min(constant), max(constant) {}

    static constexpr MinMaxValue Constant(T value) { return MinMaxValue(value); }
    static constexpr MinMaxValue Between(T a, T b) {
        MinMaxValue v(a);
        v.max = b;
        v.random = true;
        return v;
    }

    // The constant, or the lower end of a range.
    constexpr T constant() const { return min; }
    // A constant draws nothing, so changing one setting to a constant does
    // not shift the random sequence of the others more than it must.
    T Evaluate(RandomSource& source) const {
        if (!random) return min;
        return Mix(min, max, source.Value());
    }

private:
    static float Mix(float a, float b, float t) { return a + (b - a) * t; }
    static Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
};

using MinMaxFloat = MinMaxValue<float>;
using MinMaxColor = MinMaxValue<Color>;

} // namespace engine
