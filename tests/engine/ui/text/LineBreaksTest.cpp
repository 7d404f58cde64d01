/*
 * Checks where a line may be broken and which characters count as spaces. Shaped text is built by
 * hand from code points, without a font or a shaper, so the marking runs alone. It works on
 * paragraphs: a text needs at least one that covers its characters. Results are compared as
 * strings with a bar after each breakable character.
 */
#include "engine/ui/text/LineBreaks.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Turns code points into bytes so that a failed comparison prints readable text. U+4F60 falls in
// the three-byte branch and gives E4 BD A0.
std::string Utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Marks the breaks of a one-paragraph text and writes them as "|" after each breakable character.
std::u32string Breaks(const std::u32string& text, std::u32string_view joinedToPrevious = {}) {
    ShapedText shaped;
    for (char32_t c : text) {
        ShapedText::Char ch;
        ch.code = c;
        // A listed character starts no cluster of its own and so belongs to the one before it.
        // With the empty default each character stands alone.
        ch.clusterStart = joinedToPrevious.find(c) == std::u32string_view::npos;
        shaped.chars.push_back(ch);
    }
    shaped.paragraphs.push_back({0, static_cast<std::uint32_t>(text.size()), 0});
    LineBreaks::Mark(shaped);
    std::u32string out;
    for (const auto& ch : shaped.chars) {
        out.push_back(ch.code);
        if (ch.breakAfter) out.push_back(U'|');
    }
    return out;
}

} // namespace

// A run of spaces breaks only after its last one. A hyphen breaks after a letter but not at the
// start, as in "-5". Closing punctuation, small kana and the long-vowel mark stay with the
// character before them, and an opening bracket stays with the one after. The end of the text is
// never marked.
TEST(LineBreaksTest, BreakOpportunities) {
    struct Case {
        std::u32string text;
        std::u32string marked;
    } cases[] = {
        {U"one two  three", U"one |two  |three"},
        {U"well-known - x", U"well-|known |- |x"},
        {U"-5", U"-5"},
        {U"你好世界", U"你|好|世|界"},
        {U"你好。世界！", U"你|好。|世|界！"},
        {U"「引用」です", U"「引|用」|で|す"},
        {U"ちょっと", U"ちょっ|と"},
        {U"コーヒー", U"コー|ヒー"},
        {U"안녕 하세요", U"안|녕 |하|세|요"},
        {U"Level 你好", U"Level |你|好"},
        {U"你好, ok", U"你|好, |ok"},
        {U"a\u200Bb", U"a\u200B|b"},
        {U"a\u00A0b", U"a\u00A0b"},
        {U"", U""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(Breaks(c.text)), Utf8(c.marked));
    }
}

TEST(LineBreaksTest, NeverInsideAClusterOrBeforeASpace) {
    // The second character continues the first one's cluster.
    EXPECT_EQ(Utf8(Breaks(U"你\u0301好", U"\u0301")), Utf8(U"你\u0301|好"));
    EXPECT_EQ(Utf8(Breaks(U"a \u3000b")), Utf8(U"a \u3000|b"));
}

TEST(LineBreaksTest, SpacesAreMarked) {
    ShapedText shaped;
    for (char32_t c : std::u32string(U"a \t\u3000\u00A0")) {
        ShapedText::Char ch;
        ch.code = c;
        shaped.chars.push_back(ch);
    }
    // The five characters include a no-break space, which does not count as a space.
    shaped.paragraphs.push_back({0, 5, 0});
    LineBreaks::Mark(shaped);
    bool expected[] = {false, true, true, true, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shaped.chars[static_cast<std::size_t>(i)].space, expected[i]) << i;
}
