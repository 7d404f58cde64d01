/*
 * Checks the number helpers in MathUtils: rounding and parsing to int, recognising number text,
 * angles and directions, bool conversions, flooring to tens and hundreds, and rounding to two
 * decimals. Most groups are tables of inputs with expected results, run by one parametrized test
 * each. The tables concentrate on edges such as halves, the limits of int, NaN and infinity. Float
 * values that do not fit an int give 0, while malformed or too large integer text throws.
 */
#include "framework/utils/MathUtils.h"
#include <cfenv>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <gtest/gtest.h>

using Frameworks::Utils::MathUtils;

namespace {

constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
constexpr float INF_F = std::numeric_limits<float>::infinity();

struct FloatToIntCase {
    float value;
    int expected;
};

class MathUtilsToIntFloat : public testing::TestWithParam<FloatToIntCase> {};

// A value halfway between two integers goes to the even one, so 1.5 and 2.5 both give 2. NaN, the
// infinities and results outside int give 0; casting such values directly would be undefined
// behaviour in C++.
TEST_P(MathUtilsToIntFloat, RoundsHalvesToEvenAndZeroesOutOfRange) {
    EXPECT_EQ(MathUtils::ToInt(GetParam().value), GetParam().expected) << "value " << GetParam().value;
}

// Near 2^23 floats are 0.5 apart, so 8388607.5 is the last half that exists and adding 0.5 to it
// would already need rounding. 0.49999997 is the largest float below 0.5; adding 0.5 to it in
// float gives 1, so an add-and-floor method would return 1 and not 0. At 2^31 the steps are
// larger: -2147483904 is the next float below INT_MIN.
INSTANTIATE_TEST_SUITE_P(Cases, MathUtilsToIntFloat,
                         testing::Values(
                             // Halves go to the even neighbour, on both sides of zero.
                             FloatToIntCase{0.5f, 0}, FloatToIntCase{1.5f, 2}, FloatToIntCase{2.5f, 2},
                             FloatToIntCase{3.5f, 4}, FloatToIntCase{-0.5f, 0}, FloatToIntCase{-1.5f, -2},
                             FloatToIntCase{-2.5f, -2}, FloatToIntCase{8388606.5f, 8388606},
                             FloatToIntCase{8388607.5f, 8388608},
                             // Not halves: plain nearest.
                             FloatToIntCase{2.4f, 2}, FloatToIntCase{2.6f, 3}, FloatToIntCase{-2.6f, -3},
                             FloatToIntCase{0.49999997f, 0}, FloatToIntCase{-0.0f, 0},
                             // The 32-bit edges: the largest float below 2^31 fits, 2^31 does not.
                             FloatToIntCase{2147483520.0f, 2147483520}, FloatToIntCase{-2147483648.0f, INT_MIN},
                             FloatToIntCase{2147483648.0f, 0}, FloatToIntCase{-2147483904.0f, 0},
                             FloatToIntCase{1e20f, 0}, FloatToIntCase{-1e20f, 0}, FloatToIntCase{NAN_F, 0},
                             FloatToIntCase{INF_F, 0}, FloatToIntCase{-INF_F, 0}));

// Functions such as std::nearbyint follow the current rounding mode: they would turn 2.5 into 3
// when rounding upward and 3.5 into 3 when rounding downward. The results must stay 2 and 4.
TEST(MathUtilsToIntFloatMode, DoesNotDependOnTheRoundingMode) {
    int saved = std::fegetround();
    std::fesetround(FE_UPWARD);
    int up = MathUtils::ToInt(2.5f);
    std::fesetround(FE_DOWNWARD);
    int down = MathUtils::ToInt(3.5f);
    // The mode belongs to the thread and would leak into later tests, so it is restored before the
    // first check.
    std::fesetround(saved);
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, 4);
}

struct TextToIntCase {
    std::string text;
    int expected;
};

class MathUtilsToIntText : public testing::TestWithParam<TextToIntCase> {};

TEST_P(MathUtilsToIntText, ReadsDecimalIntegers) {
    EXPECT_EQ(MathUtils::ToInt(GetParam().text), GetParam().expected) << "\"" << GetParam().text << "\"";
}

// Empty text counts as 0, but text of just white space is an error. White space around a number, a
// plus sign and leading zeros are accepted, and both ends of the int range can be read.
INSTANTIATE_TEST_SUITE_P(Good, MathUtilsToIntText,
                         testing::Values(TextToIntCase{"", 0}, TextToIntCase{"0", 0}, TextToIntCase{"42", 42},
                                         TextToIntCase{"-17", -17}, TextToIntCase{"+5", 5}, TextToIntCase{" 12\t", 12},
                                         TextToIntCase{"007", 7}, TextToIntCase{"2147483647", INT_MAX},
                                         TextToIntCase{"-2147483648", INT_MIN}));

class MathUtilsToIntBadText : public testing::TestWithParam<std::string> {};

TEST_P(MathUtilsToIntBadText, Throws) {
    EXPECT_THROW(MathUtils::ToInt(GetParam()), std::invalid_argument) << "\"" << GetParam() << "\"";
}

// The last three rows are well-formed numbers that do not fit. 2147483648 and -2147483649 are one
// step outside int, so wrapping or clamping them would fail here.
INSTANTIATE_TEST_SUITE_P(Bad, MathUtilsToIntBadText,
                         testing::Values(" ", "abc", "1.5", "12a", "--1", "+", "-", "1 2", "0x10", "2147483648",
                                         "-2147483649", "99999999999999999999"));

TEST(MathUtilsToIntText, ErrorNamesTheClassAndTheText) {
    try {
        MathUtils::ToInt(std::string("12a"));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        std::string message = e.what();
        // rfind with position 0 can match just at the start, so this tests that the message begins
        // with the class tag.
        EXPECT_EQ(message.rfind("[MathUtils] ", 0), 0u) << message;
        EXPECT_NE(message.find("12a"), std::string::npos) << message;
    }
}

struct IsFloatCase {
    std::string text;
    bool expected;
};

class MathUtilsIsFloat : public testing::TestWithParam<IsFloatCase> {};

// The whole text must form a number, with white space allowed around it; fractions are accepted
// too. The form decides and not the size, so "1e999" passes although it is too large for a float.
TEST_P(MathUtilsIsFloat, AcceptsOnlyWholeNumbers) {
    EXPECT_EQ(MathUtils::IsFloat(GetParam().text), GetParam().expected) << "\"" << GetParam().text << "\"";
}

// A digit is needed on at least one side of the point, so "5." and "+.5" pass and "." fails. An
// exponent needs digits of its own, and "1.5f" fails because of what follows the number. The words
// for infinity and NaN are matched in any of the letter cases shown, but not when cut short.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathUtilsIsFloat,
    testing::Values(IsFloatCase{"1", true}, IsFloatCase{"1.5", true}, IsFloatCase{"-0.25", true},
                    IsFloatCase{"+.5", true}, IsFloatCase{"5.", true}, IsFloatCase{"1e10", true},
                    IsFloatCase{"1.5E-3", true}, IsFloatCase{" 2.0 ", true}, IsFloatCase{"1e999", true},
                    IsFloatCase{"inf", true}, IsFloatCase{"-Infinity", true}, IsFloatCase{"NaN", true},
                    IsFloatCase{"", false}, IsFloatCase{" ", false}, IsFloatCase{".", false}, IsFloatCase{"-", false},
                    IsFloatCase{"abc", false}, IsFloatCase{"1.2.3", false}, IsFloatCase{"1e", false},
                    IsFloatCase{"1e+", false}, IsFloatCase{"e5", false}, IsFloatCase{"0x1A", false},
                    IsFloatCase{"1,5", false}, IsFloatCase{"1.5f", false}, IsFloatCase{"1 5", false},
                    IsFloatCase{"infinit", false}));

struct AngleCase {
    engine::Vector2 a, b;
    float expected;
};

class MathUtilsGetAngle : public testing::TestWithParam<AngleCase> {};

// The angle belongs to the direction from a to b, not to the points themselves: from (1, 1) to (2,
// 2) the difference is (1, 1), which gives 45. Results below the x axis are negative, as in -135
// for (-1, -1), and equal points give 0.
TEST_P(MathUtilsGetAngle, MeasuresFromPlusXCounterClockwise) {
    EXPECT_NEAR(MathUtils::GetAngle(GetParam().a, GetParam().b), GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MathUtilsGetAngle,
                         testing::Values(AngleCase{{0, 0}, {1, 0}, 0}, AngleCase{{0, 0}, {0, 1}, 90},
                                         AngleCase{{0, 0}, {-1, 0}, 180}, AngleCase{{0, 0}, {0, -1}, -90},
                                         AngleCase{{0, 0}, {-1, -1}, -135}, AngleCase{{1, 1}, {2, 2}, 45},
                                         AngleCase{{5, 5}, {5, 5}, 0}));

// The sign matters here. In the second check the difference is (-10, +0), which lies at 180; with
// a negative zero for y, atan2 would give -180.
TEST(MathUtilsGetAngle, HalfTurnIsExactly180) {
    EXPECT_EQ(MathUtils::GetAngle({0, 0}, {-1, 0}), 180.0f);
    EXPECT_EQ(MathUtils::GetAngle({3, 2}, {-7, 2}), 180.0f);
}

TEST(MathUtilsDirections, DegreesAndRadiansGiveUnitOrScaledVectors) {
    // Sine and cosine of a float angle seldom hit 0 exactly, so each component is compared with a
    // small tolerance.
    auto near = [](engine::Vector2 v, float x, float y) {
        EXPECT_NEAR(v.x, x, 1e-5f);
        EXPECT_NEAR(v.y, y, 1e-5f);
    };
    near(MathUtils::DegreeToVector2(0), 1, 0);
    near(MathUtils::DegreeToVector2(90), 0, 1);
    // The second argument is the length: 180 degrees with length 2 gives (-2, 0). Without it the
    // length is 1.
    near(MathUtils::DegreeToVector2(180, 2), -2, 0);
    near(MathUtils::DegreeToVector2(-90, 0.5f), 0, -0.5f);
    near(MathUtils::RadianToVector2(3.14159265f / 2), 0, 1);
    near(MathUtils::RadianToVector2(3.14159265f, 3), -3, 0);
}

TEST(MathUtilsBools, ConvertBothWays) {
    EXPECT_EQ(MathUtils::ToFloat(true), 1.0f);
    EXPECT_EQ(MathUtils::ToFloat(false), 0.0f);
    EXPECT_EQ(MathUtils::ToOdd(true), 1);
    EXPECT_EQ(MathUtils::ToOdd(false), -1);
    EXPECT_FALSE(MathUtils::ToBool(0.0f));
    EXPECT_FALSE(MathUtils::ToBool(-0.0f));
    // There is no tolerance around zero, so even 1e-30 is true, while both signed zeros are false.
    EXPECT_TRUE(MathUtils::ToBool(1e-30f));
    EXPECT_TRUE(MathUtils::ToBool(-2.0f));
}

struct FloorCase {
    float x;
    int ten, hundred;
};

class MathUtilsFloor : public testing::TestWithParam<FloorCase> {};

// Negative values move away from zero: -3 gives -10 and -100, where an int division would give 0.
// Exact multiples stay as they are.
TEST_P(MathUtilsFloor, FloorsTowardMinusInfinity) {
    EXPECT_EQ(MathUtils::FloorTen(GetParam().x), GetParam().ten) << GetParam().x;
    EXPECT_EQ(MathUtils::FloorHundred(GetParam().x), GetParam().hundred) << GetParam().x;
}

// The range check applies to the floored result. -2147483648 itself fits an int, but its floor to
// tens is -2147483650, which does not, so the answer is 0. For -2147483520 both results still fit.
INSTANTIATE_TEST_SUITE_P(Cases, MathUtilsFloor,
                         testing::Values(FloorCase{37.5f, 30, 0}, FloorCase{-3, -10, -100}, FloorCase{0, 0, 0},
                                         FloorCase{10, 10, 0}, FloorCase{-10, -10, -100}, FloorCase{9.99f, 0, 0},
                                         FloorCase{-0.01f, -10, -100}, FloorCase{250, 250, 200},
                                         FloorCase{999.9f, 990, 900},
                                         FloorCase{-2147483520.0f, -2147483520, -2147483600},
                                         FloorCase{-2147483648.0f, 0, 0}, FloorCase{1e10f, 0, 0},
                                         FloorCase{NAN_F, 0, 0}, FloorCase{-INF_F, 0, 0}));

struct DecimalCase {
    float x, expected;
};

class MathUtilsFormatDecimal : public testing::TestWithParam<DecimalCase> {};

TEST_P(MathUtilsFormatDecimal, KeepsTwoDecimals) {
    EXPECT_EQ(MathUtils::FormatDecimal(GetParam().x, 2), GetParam().expected) << GetParam().x;
    EXPECT_EQ(MathUtils::FormatDecimal(GetParam().x, 5), GetParam().expected) << "the count is not used";
}

// Floats near 123456 are 1/128 apart, so 123456.789f and 123456.79f are the same value and that
// row must come back unchanged. Infinity passes through as well.
INSTANTIATE_TEST_SUITE_P(Cases, MathUtilsFormatDecimal,
                         testing::Values(DecimalCase{1.234f, 1.23f}, DecimalCase{1.236f, 1.24f},
                                         DecimalCase{-1.236f, -1.24f}, DecimalCase{3, 3}, DecimalCase{0.004f, 0},
                                         DecimalCase{123456.789f, 123456.79f}, DecimalCase{INF_F, INF_F}));

// NaN is unequal to itself, so it cannot be a row in the table above and needs isnan.
TEST(MathUtilsFormatDecimal, NanStaysNan) { EXPECT_TRUE(std::isnan(MathUtils::FormatDecimal(NAN_F, 2))); }

} // namespace
