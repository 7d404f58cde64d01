/*
 * Checks the text helpers in StringUtils: collapsing white space, spotting image names and reading
 * dates. Each helper has a table of texts and expected results. Dates that cannot be read have
 * their own test, because they give the current time and so have no fixed expected value.
 */
#include "framework/utils/StringUtils.h"
#include <chrono>
#include <string>
#include <gtest/gtest.h>

using Frameworks::Utils::StringUtils;

namespace {

using namespace std::chrono;
using std::chrono::system_clock;

struct TextCase {
    std::string text;
    std::string expected;
};

class StringUtilsReduceWhiteSpace : public testing::TestWithParam<TextCase> {};

// Runs at the ends are shortened but not trimmed, so "  a\t\n b  " becomes " a b " with one space
// on each side. A run may mix different kinds of white space.
TEST_P(StringUtilsReduceWhiteSpace, MakesEveryRunOneSpace) {
    EXPECT_EQ(StringUtils::ReduceWhiteSpace(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringUtilsReduceWhiteSpace,
    testing::Values(TextCase{"", ""}, TextCase{"abc", "abc"}, TextCase{"a  b", "a b"}, TextCase{"  a\t\n b  ", " a b "},
                    TextCase{"x\r\n\r\ny", "x y"}, TextCase{"a\v\fb", "a b"},
                    // No-break, ideographic and thin spaces count as white space.
                    TextCase{"a\u00A0\u3000b", "a b"}, TextCase{"1\u2009000", "1 000"}, TextCase{"a \u2028 b", "a b"},
                    // Letters and the zero-width space (not white space) stay as they are.
                    TextCase{"日本  語", "日本 語"}, TextCase{"é\u200Bé", "é\u200Bé"}, TextCase{"\u2060x", "\u2060x"}));

struct ImageCase {
    std::string text;
    bool expected;
};

class StringUtilsIsImage : public testing::TestWithParam<ImageCase> {};

// The search needs no dot and no particular place, so "pngfile.txt" and "JPG" count as images.
// Letter case must be all lower or all upper: "x.Png" is not matched. "x.jpeg" fails because it
// does not contain "jpg".
TEST_P(StringUtilsIsImage, LooksForTheFourExtensionsAnywhere) {
    EXPECT_EQ(StringUtils::IsImage(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, StringUtilsIsImage,
                         testing::Values(ImageCase{"photo.jpg", true}, ImageCase{"PHOTO.PNG", true},
                                         ImageCase{"pngfile.txt", true}, ImageCase{"JPG", true},
                                         ImageCase{"x.Png", false}, ImageCase{"x.jpeg", false},
                                         ImageCase{"image.gif", false}, ImageCase{"", false}));

struct DateCase {
    std::string text;
    system_clock::time_point expected;
};

// Builds the expected time as UTC, since sys_days counts from the system clock's epoch without a
// time zone.
system_clock::time_point At(year_month_day day, hours h = hours{0}, minutes m = minutes{0}, seconds s = seconds{0}) {
    return sys_days{day} + h + m + s;
}

class StringUtilsToDateTime : public testing::TestWithParam<DateCase> {};

TEST_P(StringUtilsToDateTime, ReadsTheDate) {
    EXPECT_EQ(StringUtils::ToDateTime(GetParam().text), GetParam().expected) << GetParam().text;
}

// A leap day makes the good rows depend on correct calendar rules; the same day in 2023 is among
// the bad rows.
constexpr year_month_day LEAP_DAY = 2024y / February / 29;

// An offset is subtracted to reach UTC: 13:45:30+02:00 is 11:45:30, and 13:45:30-0130 is 15:15:30.
// Text without an offset is read as UTC. A fraction adds to the seconds, so .25 is 250 ms. In the
// slash form the month comes first and 24 means 2024.
INSTANTIATE_TEST_SUITE_P(
    Good, StringUtilsToDateTime,
    testing::Values(DateCase{"2024-02-29", At(LEAP_DAY)}, DateCase{"2024-02-29 13:45", At(LEAP_DAY, 13h, 45min)},
                    DateCase{"2024-02-29T13:45:30Z", At(LEAP_DAY, 13h, 45min, 30s)},
                    DateCase{"2024-02-29T13:45:30.25Z", At(LEAP_DAY, 13h, 45min, 30s) + 250ms},
                    DateCase{"2024-02-29T13:45:30+02:00", At(LEAP_DAY, 11h, 45min, 30s)},
                    DateCase{"2024-02-29T13:45:30-0130", At(LEAP_DAY, 15h, 15min, 30s)},
                    DateCase{"  2023-12-31 23:59:59  ", At(2023y / December / 31, 23h, 59min, 59s)},
                    // The C locale's date and time forms.
                    DateCase{"02/29/24", At(LEAP_DAY)}, DateCase{"02/29/24 13:45:30", At(LEAP_DAY, 13h, 45min, 30s)}));

class StringUtilsToDateTimeBad : public testing::TestWithParam<std::string> {};

TEST_P(StringUtilsToDateTimeBad, GivesTheCurrentTime) {
    // The result is the clock's value at the moment of the call, so the test can just bound it by
    // readings taken before and after. An exception would fail the test as well.
    auto before = system_clock::now();
    auto result = StringUtils::ToDateTime(GetParam());
    auto after = system_clock::now();
    EXPECT_GE(result, before) << GetParam();
    EXPECT_LE(result, after) << GetParam();
}

// The rows cover days and months that do not exist, hour 24, minute 60, second 61 and an offset of
// 25 hours. Others have a broken form: a one-digit month, text after the date, a "T" with no time,
// or a point with no digits after it.
INSTANTIATE_TEST_SUITE_P(Bad, StringUtilsToDateTimeBad,
                         testing::Values("", "   ", "not a date", "2023-02-29", "2024-13-01", "2024-00-10",
                                         "2024-01-01 24:00", "2024-01-01T10:60", "2024-01-01T10:00:61", "2024-1-01",
                                         "2024-01-01X", "2024-01-01T", "2024-01-01T10:00:00.",
                                         "2024-01-01T10:00:00+25:00", "02/30/24", "13/01/24"));

} // namespace
