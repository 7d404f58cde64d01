/*
 * Checks how DecimalText turns text into numbers: Read takes a whole string, into a double or a
 * float, and ReadPrefix takes the number at the start and returns how many characters it used.
 * Several tests give the output a known value first, so that a refused read can be seen to leave
 * it alone.
 */
#include "engine/core/DecimalText.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>

using engine::DecimalText;

namespace {

TEST(DecimalTextTest, ReadsWholeNumbersAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // "1e400" is well formed but larger than a double can hold (about 1.8e308), so it is refused
    // rather than read as infinity.
    const Case cases[] = {
        {"0", true, 0},      {"12", true, 12},       {"-3.25", true, -3.25}, {".5", true, 0.5},   {"5.", true, 5},
        {"1e3", true, 1000}, {"2.5E-1", true, 0.25}, {"1e", false, 0},       {"", false, 0},      {"-", false, 0},
        {".", false, 0},     {"+1", false, 0},       {" 1", false, 0},       {"1 ", false, 0},    {"1,5", false, 0},
        {"0x10", false, 0},  {"1.2.3", false, 0},    {"abc", false, 0},      {"1e400", false, 0}, {"--1", false, 0},
    };
    for (const Case& c : cases) {
        // No case has the value -99, so a refused text that still wrote to the output, even a 0,
        // fails the second check.
        double value = -99;
        EXPECT_EQ(DecimalText::Read(c.text, value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -99) << c.text;
    }
}

TEST(DecimalTextTest, ReadsInfinityAndNanLikeTheStandardReaders) {
    double value = 0;
    ASSERT_TRUE(DecimalText::Read("inf", value));
    EXPECT_TRUE(std::isinf(value) && value > 0);
    ASSERT_TRUE(DecimalText::Read("-Infinity", value));
    EXPECT_TRUE(std::isinf(value) && value < 0);
    ASSERT_TRUE(DecimalText::Read("nan", value));
    EXPECT_TRUE(std::isnan(value));
}

TEST(DecimalTextTest, PrefixStopsWhereTheNumberEnds) {
    double value = 0;
    EXPECT_EQ(DecimalText::ReadPrefix("2400.000 MHz", value), 8u);
    EXPECT_DOUBLE_EQ(value, 2400.0);
    // An exponent mark without digits is not part of the number: ReadPrefix takes the "7" alone,
    // while Read refuses "1e" as a whole.
    EXPECT_EQ(DecimalText::ReadPrefix("7e", value), 1u);
    EXPECT_DOUBLE_EQ(value, 7.0);
    value = 5;
    EXPECT_EQ(DecimalText::ReadPrefix("MHz 2400", value), 0u);
    EXPECT_DOUBLE_EQ(value, 5.0);
}

TEST(DecimalTextTest, FloatsAreRoundedOnceFromTheText) {
    // Read as a double first and then narrowed, this one would round twice and land one float step higher.
    const std::string halfway = "1.00000005960464477539062500000000001";
    float direct = 0;
    ASSERT_TRUE(DecimalText::Read(halfway, direct));
    // The text lies just above 1 + 2^-24, the midpoint between 1 and the next float, so a single
    // rounding goes up to 1 + 2^-23. strtof rounds straight to float and serves as the reference,
    // hence the exact comparison.
    EXPECT_EQ(direct, std::strtof(halfway.c_str(), nullptr));
    float tenth = 0;
    ASSERT_TRUE(DecimalText::Read("0.1", tenth));
    EXPECT_EQ(tenth, 0.1f);
    float big = 7;
    // 1e39 fits a double but not a float (about 3.4e38 at most), so the range depends on the
    // output's type.
    EXPECT_FALSE(DecimalText::Read("1e39", big));
    EXPECT_EQ(big, 7.0f);
}

} // namespace
