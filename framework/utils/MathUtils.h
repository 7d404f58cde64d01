#pragma once
#include <string_view>
#include "engine/math/Vector2.h"

namespace Frameworks::Utils {

// Stateless number helpers; angles in degrees unless the name says radians.
class MathUtils {
public:
    MathUtils() = delete;

    // Angle of the direction from a to b in degrees, -180..180; 0 along +x, 90 along +y.
    static float GetAngle(engine::Vector2 a, engine::Vector2 b);

    static engine::Vector2 RadianToVector2(float radian);
    static engine::Vector2 RadianToVector2(float radian, float length);
    static engine::Vector2 DegreeToVector2(float degree);
    static engine::Vector2 DegreeToVector2(float degree, float length);

    static float ToFloat(bool value) { return value ? 1.0f : 0.0f; }
    static int ToOdd(bool value) { return value ? 1 : -1; }
    // NaN counts as not 0, so it reads as true.
    static bool ToBool(float value) { return value != 0.0f; }

    // Nearest integer, halves to the even neighbour; 0 for NaN and for values
    // whose rounding falls outside the 32-bit range.
    static int ToInt(float value);
    // Decimal integer with an optional sign and surrounding white space; empty
    // text gives 0. Anything else, or a value outside the 32-bit range, throws
    // std::invalid_argument.
    static int ToInt(std::string_view text);
    // Whether the text is a decimal floating-point number written with the
    // current C locale's decimal point (sign, exponent, surrounding white space
    // and the words inf, infinity and nan allowed).
    static bool IsFloat(std::string_view text);

    // floor(x / 10) * 10; 0 when the result falls outside the 32-bit range.
    static int FloorTen(float x);
    // floor(x / 100) * 100; 0 when the result falls outside the 32-bit range.
    static int FloorHundred(float x);
    // x rounded to two decimals by writing it with two decimals and reading it
    // back. `decimalPoint` is accepted for callers' convenience and not used.
    static float FormatDecimal(float x, int decimalPoint);
};

} // namespace Frameworks::Utils
