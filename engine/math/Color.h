/*
 * Holds colours as floats for arithmetic and as bytes for pixels, and converts between the two.
 * The arithmetic operators do not clamp, so sums may leave 0..1 until FromColor pulls them back
 * into range.
 */
#pragma once
#include <cstdint>

namespace engine {

// Linear RGBA colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color Lerp(Color x, Color y, float t) {
        // Holding t in 0..1 keeps the blend from running past either colour.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Alpha is scaled as well: opaque white times 0.5 is also half transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

// 8-bit RGBA colour, as stored in texture pixels.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    static Color32 FromColor(Color c) {
        auto q = [](float v) {
            // The clamp comes first because converting a float outside the byte's range is
            // undefined.
            v = v > 0 ? (v < 1 ? v : 1) : 0; // NaN reads as 0
            // Adding 0.5 before the cut-off rounds to nearest: 0.5 becomes 127.5, then 128, while
            // 1 becomes 255.5 and is cut to 255.
            return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
        };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    // Dividing by 255, not 256, maps 255 to exactly 1, and FromColor gets the same byte back.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;
};

} // namespace engine
