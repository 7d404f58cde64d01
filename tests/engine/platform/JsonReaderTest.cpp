/*
 * Exercises the JSON reader from raw text to typed fields. Parse and ReadFile return a result
 * holding either a document or an error text, and the getters do the same for one member of an
 * object. Much of the checking is of the error texts, which have to name the place or field and
 * stay printable even when the input is not. Inputs sit right at or just past the limits on size
 * and depth.
 */
#include "engine/platform/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::JsonReader;
using nlohmann::json;

namespace {

// A failure message goes into logs and the JSON trace, so it must be printable UTF-8.
void ExpectPrintable(const std::string& message) {
    // dump throws on invalid UTF-8, so serialising the message is itself the encoding check.
    EXPECT_NO_THROW((void)json(message).dump()) << message;
    // The bytes are read as unsigned because a plain char may be signed, and UTF-8 bytes from 0x80
    // up would then compare as negative.
    for (unsigned char c : message) EXPECT_GE(c, 0x20) << message;
}

// Repeats open and close around inner, so Nested(2, "[", "1", "]") gives "[[1]]". With depth as a
// parameter, a test can hit a limit exactly.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

} // namespace

TEST(JsonReaderTest, ParsesWellFormedText) {
    auto parsed = JsonReader::Parse(R"({"knifeCount": 3, "objects": [{"type": "Apple", "position": [0, 1.5, 12]}]})");
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_EQ(parsed.Value()["knifeCount"], 3);
    EXPECT_EQ(parsed.Value()["objects"][0]["type"], "Apple");
}

TEST(JsonReaderTest, DepthLimitCountsOnlyStructuralBrackets) {
    // 64 levels is the deepest nesting accepted by default; the refusal test below covers 65.
    EXPECT_TRUE(JsonReader::Parse(Nested(64, "[", "1", "]")));
    EXPECT_TRUE(JsonReader::Parse(Nested(64, "{\"a\":", "1", "}")));
    // Brackets inside strings, including after an escaped quote, are text, not nesting.
    std::string inString = "[\"\\\"" + std::string(1000, '[') + "\"]";
    EXPECT_TRUE(JsonReader::Parse(inString)) << JsonReader::Parse(inString).Error();
    // The second limit is the depth, and it is inclusive: 3 levels pass and 4 fail.
    EXPECT_TRUE(JsonReader::Parse(Nested(3, "[", "1", "]"), {1024, 3}));
    EXPECT_FALSE(JsonReader::Parse(Nested(4, "[", "1", "]"), {1024, 3}));
}

TEST(JsonReaderTest, RefusesHostileInputWithAClearMessage) {
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // The two brackets bring the text to DEFAULT_MAX_BYTES + 2 bytes. The content is otherwise a
    // valid empty array, so size is the only ground for refusal.
    std::string tooBig = "[" + std::string(JsonReader::DEFAULT_MAX_BYTES, ' ') + "]";
    // The NUL case passes its length of 7 explicitly, because a string built from the bare literal
    // would stop at the NUL. That byte follows "[1,", hence offset 3.
    const std::vector<Case> cases = {
        {"100000 open brackets", std::string(100000, '['), "nested too deeply"},
        {"deep but closed", Nested(100000, "[", "", "]"), "nested too deeply"},
        {"65 nested objects", Nested(65, "{\"a\":", "1", "}"), "nested too deeply"},
        {"too large", tooBig, "too large"},
        {"invalid UTF-8 in a string", "{\"a\": \"\xff\xfe\"}", "UTF-8"},
        {"truncated", "{\"a\": [1, 2", "line 1, column"},
        {"trailing garbage", "{} x", "parse error"},
        {"empty", "", "parse error"},
        {"number overflow", "[1e400]", "1e400"},
        {"control character in a string", "[\"a\x01\"]", "parse error"},
        {"lone surrogate escape", "[\"\\ud800\"]", "surrogate"},
        {"NUL byte", std::string("[1,\0 2]", 7), "a NUL byte at offset 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = JsonReader::Parse(c.text);
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.Error().find(c.expected), std::string::npos) << parsed.Error();
        // The JSON library starts its exception texts with "json.exception"; that prefix must be
        // stripped before the message reaches a caller.
        EXPECT_EQ(parsed.Error().find("json.exception"), std::string::npos) << parsed.Error();
        ExpectPrintable(parsed.Error());
    }
}

TEST(JsonReaderTest, DeepNestingMessageGivesThePosition) {
    auto parsed = JsonReader::Parse("{\n  \"a\": [[[[", {1024, 3});
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.Error().find("line 2, column 10"), std::string::npos) << parsed.Error();
}

TEST(JsonReaderTest, ReadFileReportsTheOsError) {
    auto parsed = JsonReader::ReadFile("no-such-folder/no-such-file.json");
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.Error().find("no-such-file.json"), std::string::npos) << parsed.Error();
    EXPECT_NE(parsed.Error().find("No such file"), std::string::npos) << parsed.Error();
}

TEST(JsonReaderTest, TypedGettersNameTheFieldAndTheWrongType) {
    // "whole" is written as a float but has no fraction, so it can be read as an integer. "big" is
    // 2^64 - 1, beyond a signed 64-bit integer.
    const json record =
        json::parse(R"({"name": "Apple", "count": 3, "whole": 4.0, "half": 2.5, "big": 18446744073709551615,
        "on": true, "position": [0, 1.5, 12], "mixed": [1, "x"], "nothing": null})");

    EXPECT_EQ(JsonReader::GetString(record, "name").Value(), "Apple");
    EXPECT_EQ(JsonReader::GetInteger(record, "count").Value(), 3);
    EXPECT_EQ(JsonReader::GetInteger(record, "whole").Value(), 4);
    EXPECT_DOUBLE_EQ(JsonReader::GetNumber(record, "half").Value(), 2.5);
    EXPECT_TRUE(JsonReader::GetBool(record, "on").Value());
    // The third argument is the required number of items; without it, an array of any length is
    // accepted.
    EXPECT_EQ(JsonReader::GetNumbers(record, "position", 3).Value(), (std::vector<double>{0, 1.5, 12}));

    // Optional members: absent or null gives the fallback, present with a wrong type still fails.
    EXPECT_EQ(JsonReader::GetString(record, "missing", "Default").Value(), "Default");
    EXPECT_EQ(JsonReader::GetInteger(record, "nothing", 100).Value(), 100);
    EXPECT_DOUBLE_EQ(JsonReader::GetNumber(record, "missing", 4.0).Value(), 4.0);
    EXPECT_FALSE(JsonReader::GetBool(record, "missing", false).Value());
    EXPECT_EQ(JsonReader::GetNumbers(record, "missing", 3, {1, 1, 1}).Value(), (std::vector<double>{1, 1, 1}));
    // This tests the result itself, not its value: a string where a bool is expected is an error,
    // even though a fallback was given.
    EXPECT_FALSE(JsonReader::GetBool(record, "name", false));

    // A success becomes an empty string, so a getter that wrongly succeeds shows up as a mismatch
    // in the table below.
    auto errorOf = [](const auto& result) { return result ? std::string() : result.Error(); };
    // Array items are counted from 0, so the "x" in "mixed" is item 1. The last case shows that a
    // fallback does not help when the record is not an object at all.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {errorOf(JsonReader::GetString(record, "count")), "field 'count': expected a string, got a number"},
        {errorOf(JsonReader::GetNumber(record, "name")), "field 'name': expected a number, got a string"},
        {errorOf(JsonReader::GetInteger(record, "half")), "field 'half': expected a whole number, got 2.5"},
        {errorOf(JsonReader::GetInteger(record, "big")), "field 'big': number out of range"},
        {errorOf(JsonReader::GetBool(record, "count")), "field 'count': expected true or false, got a number"},
        {errorOf(JsonReader::GetNumbers(record, "position", 2)), "field 'position': expected 2 numbers, got 3"},
        {errorOf(JsonReader::GetNumbers(record, "mixed")), "field 'mixed': item 1: expected a number, got a string"},
        {errorOf(JsonReader::GetNumbers(record, "name")), "field 'name': expected an array of numbers, got a string"},
        {errorOf(JsonReader::GetString(record, "missing")), "missing field 'missing'"},
        {errorOf(JsonReader::GetString(record, "nothing")), "missing field 'nothing'"},
        {errorOf(JsonReader::GetString(json::array(), "name", "x")), "expected an object, got an array"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(JsonReaderTest, PrintableKeepsValidUtf8AndEscapesTheRest) {
    EXPECT_EQ(JsonReader::Printable("ключ 鍵"), "ключ 鍵");
    // A newline is valid UTF-8 but would break a log line, so it is escaped as well.
    EXPECT_EQ(JsonReader::Printable("a\nb"), "a\\x0Ab");
    // 0xC3 opens a two-byte sequence, but the text ends there, so it is escaped like the stray
    // 0xFF.
    EXPECT_EQ(JsonReader::Printable("\xff\xc3"), "\\xFF\\xC3");
    EXPECT_EQ(JsonReader::Printable("\xc0\xaf"), "\\xC0\\xAF"); // overlong '/'
    EXPECT_EQ(JsonReader::Printable("\xed\xa0\x80"), "\\xED\\xA0\\x80"); // surrogate
}
