/*
 * Converts between angles and vectors, and turns floats and text into ints under fixed rules for
 * values that do not fit. The float-to-int functions work in double and finish in CheckedInt, so a
 * result outside the int range becomes 0, whereas the text conversion throws. Text is read through
 * Trim and SkipDigits, which know ASCII characters only. No function keeps state between calls.
 */
#include "framework/utils/MathUtils.h"
#include <clocale>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <fmt/format.h>
#include "engine/core/DecimalText.h"
#include "engine/math/Mathf.h"

namespace Frameworks::Utils {

namespace {

constexpr double INT_MIN_D = -2147483648.0;
constexpr double INT_MAX_D = 2147483647.0;

// An integral double to int, or 0 when it cannot be represented.
int CheckedInt(double integral) {
    // Written as a negated range test so that NaN, which fails both comparisons, also gives 0. It
    // must come before the cast, because casting an out-of-range double to int is undefined
    // behaviour.
    if (!(integral >= INT_MIN_D && integral <= INT_MAX_D)) return 0;
    return static_cast<int>(integral);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Returns the index of the first non-digit at or after i, so a result equal to i means that no
// digit was there.
std::size_t SkipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

} // namespace

float MathUtils::GetAngle(engine::Vector2 a, engine::Vector2 b) {
    // In double so the half turn comes out as exactly 180.
    double radians = std::atan2(static_cast<double>(b.y) - a.y, static_cast<double>(b.x) - a.x);
    return static_cast<float>(radians * (180.0 / 3.14159265358979323846));
}

engine::Vector2 MathUtils::RadianToVector2(float radian) { return {std::cos(radian), std::sin(radian)}; }

engine::Vector2 MathUtils::RadianToVector2(float radian, float length) { return RadianToVector2(radian) * length; }

engine::Vector2 MathUtils::DegreeToVector2(float degree) { return RadianToVector2(degree * engine::Mathf::DEG2RAD); }

engine::Vector2 MathUtils::DegreeToVector2(float degree, float length) { return DegreeToVector2(degree) * length; }

int MathUtils::ToInt(float value) {
    double d = value;
    if (!std::isfinite(d)) return 0;
    // Rounded by hand so the result never depends on the floating-point rounding mode.
    double r = std::floor(d);
    // floor goes down for negatives too, so fraction lies in [0, 1). 2.5 has floor 2, which is
    // even, and stays 2; 3.5 has floor 3 and becomes 4; -2.5 has floor -3, which is odd, and
    // becomes -2.
    double fraction = d - r;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return CheckedInt(r);
}

int MathUtils::ToInt(std::string_view text) {
    // Only text without any character gives 0. White space alone is trimmed to nothing and throws
    // below.
    if (text.empty()) return 0;
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || SkipDigits(s, 0) != s.size())
        throw std::invalid_argument("[MathUtils] Not an integer: \"" + std::string(text) + "\"");
    std::int64_t magnitude = 0;
    for (char c : s) {
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps magnitude small enough that the next multiplication
        // cannot overflow 64 bits, however long the text is. The limit is one above the largest
        // int so that "-2147483648" gets through; the check after the loop refuses the same digits
        // without the minus.
        if (magnitude > 2147483648LL)
            throw std::invalid_argument("[MathUtils] Integer out of range: \"" + std::string(text) + "\"");
    }
    std::int64_t v = negative ? -magnitude : magnitude;
    if (v > 2147483647LL)
        throw std::invalid_argument("[MathUtils] Integer out of range: \"" + std::string(text) + "\"");
    return static_cast<int>(v);
}

bool MathUtils::IsFloat(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    if (EqualsNoCase(s, "inf") || EqualsNoCase(s, "infinity") || EqualsNoCase(s, "nan")) return true;

    const char* point = std::localeconv()->decimal_point;
    // Compared as a string, since a locale's decimal point may take more than one byte.
    std::string_view decimalPoint = point != nullptr && *point != '\0' ? point : ".";

    std::size_t i = SkipDigits(s, 0);
    std::size_t digits = i;
    // digits counts both sides of the point, so "5." and ".5" pass while "." alone fails. For
    // "12.5" it goes from 2 to 3 and i ends at 4.
    if (s.substr(i, decimalPoint.size()) == decimalPoint) {
        std::size_t after = SkipDigits(s, i + decimalPoint.size());
        digits += after - (i + decimalPoint.size());
        i = after;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentEnd = SkipDigits(s, i);
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (exponentEnd == i) return false;
        i = exponentEnd;
    }
    return i == s.size();
}

// Rounds towards negative infinity: 27 gives 20, and -3 gives floor(-0.3) * 10 = -10. NaN and
// infinity reach CheckedInt and give 0.
int MathUtils::FloorTen(float x) { return CheckedInt(std::floor(static_cast<double>(x) / 10.0) * 10.0); }

int MathUtils::FloorHundred(float x) { return CheckedInt(std::floor(static_cast<double>(x) / 100.0) * 100.0); }

float MathUtils::FormatDecimal(float x, int /*decimalPoint*/) {
    if (!std::isfinite(x)) return x;
    // Large enough for the fixed form of any float with two decimals.
    char buffer[64];
    const auto written = fmt::format_to_n(buffer, sizeof buffer, "{:.2f}", x);
    // format_to_n reports the full length even when it had to cut the output, so this catches
    // truncated text before it is read back as a wrong number.
    if (written.size >= sizeof buffer) return x;
    float result = x;
    engine::DecimalText::Read(std::string_view(buffer, written.size), result);
    return result;
}

} // namespace Frameworks::Utils
