#pragma once
#include <cstdint>
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// How a tweened value is interpolated: component-wise, or along the shortest
// arc for rotations.
enum class TweenValueKind : std::uint8_t { None, Float, Vector2, Vector3, Color, Quaternion };

// A tweened value of any supported type, packed into up to four floats.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

// Packing of the value types a custom tween may animate.
template <class V>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr TweenValueKind KIND = TweenValueKind::Float;
    static void Pack(float x, float* out) { out[0] = x; }
    static float Unpack(const float* in) { return in[0]; }
};

template <>
struct TweenValueTraits<Vector2> {
    static constexpr TweenValueKind KIND = TweenValueKind::Vector2;
    static void Pack(Vector2 x, float* out) {
        out[0] = x.x;
        out[1] = x.y;
    }
    static Vector2 Unpack(const float* in) { return {in[0], in[1]}; }
};

template <>
struct TweenValueTraits<Vector3> {
    static constexpr TweenValueKind KIND = TweenValueKind::Vector3;
    static void Pack(Vector3 x, float* out) {
        out[0] = x.x;
        out[1] = x.y;
        out[2] = x.z;
    }
    static Vector3 Unpack(const float* in) { return {in[0], in[1], in[2]}; }
};

template <>
struct TweenValueTraits<Color> {
    static constexpr TweenValueKind KIND = TweenValueKind::Color;
    static void Pack(Color x, float* out) {
        out[0] = x.r;
        out[1] = x.g;
        out[2] = x.b;
        out[3] = x.a;
    }
    static Color Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

template <>
struct TweenValueTraits<Quaternion> {
    static constexpr TweenValueKind KIND = TweenValueKind::Quaternion;
    static void Pack(Quaternion x, float* out) {
        out[0] = x.x;
        out[1] = x.y;
        out[2] = x.z;
        out[3] = x.w;
    }
    static Quaternion Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

} // namespace engine
