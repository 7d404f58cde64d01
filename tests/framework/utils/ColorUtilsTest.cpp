/*
 * Checks the conversions between colours and hex text, and the replacement of alpha. ToHexString
 * writes "#RRGGBBAA", ToColor reads red, green and blue and leaves alpha at 1, and ToColor32 also
 * reads alpha when the text is long enough. Both readers accept text without "#" and throw
 * std::invalid_argument when a colour byte is missing or malformed.
 */
#include "framework/utils/ColorUtils.h"
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <gtest/gtest.h>

using engine::Color;
using engine::Color32;
using Frameworks::Utils::ColorUtils;

namespace {

struct HexCase {
    Color32 color;
    std::string text;
};

class ColorUtilsHex : public testing::TestWithParam<HexCase> {};

// Both directions use the same row, so a swapped channel order in the writer or the reader shows
// up even if the other one is right.
TEST_P(ColorUtilsHex, WritesUpperCaseRgbaAndReadsItBack) {
    EXPECT_EQ(ColorUtils::ToHexString(GetParam().color), GetParam().text);
    EXPECT_EQ(ColorUtils::ToColor32(GetParam().text), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorUtilsHex,
                         testing::Values(HexCase{{255, 128, 0, 255}, "#FF8000FF"}, HexCase{{0, 0, 0, 0}, "#00000000"},
                                         HexCase{{1, 2, 3, 4}, "#01020304"},
                                         HexCase{{171, 205, 239, 16}, "#ABCDEF10"}));

TEST(ColorUtilsHexOfColor, RoundsAndClampsToBytes) {
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(ColorUtils::ToHexString(Color{1, 0.5f, 0, 1}), "#FF8000FF");
    // Values outside 0 to 1 are clamped: 2 gives FF and -1 gives 00. 0.25 * 255 is 63.75, which
    // becomes 64, or 40 in hex.
    EXPECT_EQ(ColorUtils::ToHexString(Color{2, -1, 0.25f, 0}), "#FF004000");
    float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN has no order, so a plain clamp could let it through; the rule here is that it becomes 0.
    EXPECT_EQ(ColorUtils::ToHexString(Color{nan, 1, 1, nan}), "#00FFFF00");
}

struct ToColorCase {
    std::string text;
    Color expected;
};

class ColorUtilsToColor : public testing::TestWithParam<ToColorCase> {};

// What follows the blue byte has no effect, even if it is not hex: "FF0000zz" is still red, and
// "#FF000080" keeps alpha 1.
TEST_P(ColorUtilsToColor, ReadsRgbAndKeepsAlphaOne) {
    Color c = ColorUtils::ToColor(GetParam().text);
    EXPECT_FLOAT_EQ(c.r, GetParam().expected.r) << GetParam().text;
    EXPECT_FLOAT_EQ(c.g, GetParam().expected.g) << GetParam().text;
    EXPECT_FLOAT_EQ(c.b, GetParam().expected.b) << GetParam().text;
    EXPECT_EQ(c.a, 1.0f) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Good, ColorUtilsToColor,
                         testing::Values(ToColorCase{"FF0000", Color::Red()}, ToColorCase{"#00FF00", Color::Green()},
                                         ToColorCase{"#0000ff", Color::Blue()}, ToColorCase{"#FF000080", Color::Red()},
                                         ToColorCase{"FF0000zz", Color::Red()},
                                         ToColorCase{"#804020", Color{128 / 255.0f, 64 / 255.0f, 32 / 255.0f}}));

struct ToColor32Case {
    std::string text;
    Color32 expected;
};

class ColorUtilsToColor32 : public testing::TestWithParam<ToColor32Case> {};

// The length counts after a missing "#" is put in front. "00FF00" becomes seven characters and
// gets alpha 255, while "00FF0080" becomes nine and gets alpha 128. Characters after the alpha
// byte are ignored, as in "#0A0B0C0Dxyz".
TEST_P(ColorUtilsToColor32, ReadsAlphaOnlyWhenLongerThanSeven) {
    EXPECT_EQ(ColorUtils::ToColor32(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Good, ColorUtilsToColor32,
    testing::Values(ToColor32Case{"#00FF0080", {0, 255, 0, 128}}, ToColor32Case{"00FF0080", {0, 255, 0, 128}},
                    ToColor32Case{"#00FF00", {0, 255, 0, 255}}, ToColor32Case{"00FF00", {0, 255, 0, 255}},
                    ToColor32Case{"#abcdef", {171, 205, 239, 255}}, ToColor32Case{"#0A0B0C0Dxyz", {10, 11, 12, 13}}));

// Texts that lack a red, green or blue byte, for both readers.
class ColorUtilsBadRgb : public testing::TestWithParam<std::string> {};

TEST_P(ColorUtilsBadRgb, Throws) {
    EXPECT_THROW(ColorUtils::ToColor(GetParam()), std::invalid_argument) << "\"" << GetParam() << "\"";
    EXPECT_THROW(ColorUtils::ToColor32(GetParam()), std::invalid_argument) << "\"" << GetParam() << "\"";
}

// Besides texts that are too short, the rows hold bytes that a lenient number parser might take: a
// space in "#FF 000" and a minus sign in "#-10000".
INSTANTIATE_TEST_SUITE_P(Bad, ColorUtilsBadRgb,
                         testing::Values("", "#", "#FF00", "FF000", "#GG0000", "#FF 000", "#-10000",
                                         // Holds a "#", so none is put in front and "B#" is read as red.
                                         "AB#CDEF"));

// "#00FF008" has eight characters, so alpha is read, but just one digit is there. ToColor accepts
// the same text because it does not look at alpha.
TEST(ColorUtilsToColor32, ThrowsOnAPartOrBadAlpha) {
    EXPECT_THROW(ColorUtils::ToColor32("#00FF008"), std::invalid_argument);
    EXPECT_THROW(ColorUtils::ToColor32("#00FF00GG"), std::invalid_argument);
    EXPECT_NO_THROW(ColorUtils::ToColor("#00FF008"));
}

TEST(ColorUtilsSetA, ReplacesOnlyAlpha) {
    Color c = ColorUtils::SetA(Color{0.1f, 0.2f, 0.3f, 1}, 0.25f);
    EXPECT_EQ(c, (Color{0.1f, 0.2f, 0.3f, 0.25f}));
}

} // namespace
