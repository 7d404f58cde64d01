#pragma once
#include <string>
#include <string_view>
#include "engine/math/Color.h"

namespace Frameworks::Utils {

// Colour conversions to and from hexadecimal text "#RRGGBB" / "#RRGGBBAA".
class ColorUtils {
public:
    ColorUtils() = delete;

    // "#RRGGBBAA" in upper-case hexadecimal.
    static std::string ToHexString(engine::Color32 color);
    // The colour clamped to 0..1 and rounded to bytes, then written as above.
    static std::string ToHexString(engine::Color color);

    // Red, green and blue from the text (a "#" is put in front when the text has
    // none); alpha is always 1. Throws std::invalid_argument when those six
    // characters are missing or not hexadecimal digits.
    static engine::Color ToColor(std::string_view hex);
    // As ToColor, with alpha read from characters 7-8 when the text is longer
    // than 7 characters and FF otherwise; throws when those are missing or bad.
    static engine::Color32 ToColor32(std::string_view hex);

    static engine::Color SetA(engine::Color color, float a) {
        color.a = a;
        return color;
    }
};

} // namespace Frameworks::Utils
