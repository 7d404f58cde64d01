/*
 * Checks the parser that turns sup and font tags into plain text plus styled byte ranges. Both
 * case tables go through the same loop: one markup object parses each input, then its plain text
 * and its spans, flattened by Describe, are compared with the expected strings. Offsets count
 * bytes of the plain text, where recognised tags are gone but rejected ones remain.
 */
#include "engine/ui/text/TextMarkup.h"

#include <gtest/gtest.h>

using namespace engine;
using Kind = TextMarkup::Span::Kind;

namespace {

// A span written as text: "sup[start,end)" or "font:name[start,end)".
std::string Describe(const TextMarkup& markup) {
    std::string out;
    // Spans are written in the order the parser holds them, so the expected strings pin that order
    // too: in the nested case the outer font comes before the sup, although the sup closes first.
    for (const auto& s : markup.Spans()) {
        if (!out.empty()) out += " ";
        out += s.kind == Kind::Superscript ? "sup" : "font:" + s.fontName;
        out += "[" + std::to_string(s.start) + "," + std::to_string(s.end) + ")";
    }
    return out;
}

} // namespace

// The Arabic case shows that offsets are bytes: five two-byte letters and a space make 11, and the
// two-byte digit ends at 13.
TEST(TextMarkupTest, RecognisedTagsBecomeSpans) {
    struct Case {
        const char* input;
        const char* plain;
        const char* spans;
    } cases[] = {
        {"plain text", "plain text", ""},
        {"x<sup>2</sup>", "x2", "sup[1,2)"},
        {"<font=\"Title\">Go</font>!", "Go!", "font:Title[0,2)"},
        {"<font='Title'>Go</font>", "Go", "font:Title[0,2)"},
        {"<font=Title>Go</font>", "Go", "font:Title[0,2)"},
        {"<FONT = \"A B\" >x</Font>", "x", "font:A B[0,1)"},
        {"<SUP>st</SUP>", "st", "sup[0,2)"},
        {"<font=\"\">x</font>", "x", "font:[0,1)"},
        {"<font=\"a>b\">x</font>", "x", "font:a>b[0,1)"},
        {"<font=\"F\">1<sup>er</sup> prix</font>", "1er prix", "font:F[0,8) sup[1,3)"},
        {"<sup></sup>", "", "sup[0,0)"},
        {"مرحبا <sup>١</sup>", "مرحبا ١", "sup[11,13)"},
    };
    TextMarkup markup;
    for (const auto& c : cases) {
        markup.Parse(c.input);
        EXPECT_EQ(markup.Plain(), c.plain) << c.input;
        EXPECT_EQ(Describe(markup), c.spans) << c.input;
    }
}

// In the crossed case the closing sup meets a font that is still open, so it stays as text and the
// opening sup is left unclosed. The kept opening tag and the a fill bytes 0 to 5; b, the closing
// sup and c are 8 bytes more, hence F over [6,14).
TEST(TextMarkupTest, MalformedMarkupStaysAsText) {
    struct Case {
        const char* input;
        const char* plain;
        const char* spans;
    } cases[] = {
        {"<sup>never closed", "<sup>never closed", ""},
        {"stray </sup> close", "stray </sup> close", ""},
        {"<font=\"open quote>x</font>", "<font=\"open quote>x</font>", ""},
        {"<font=>x</font>", "<font=>x</font>", ""},
        {"<font>x</font>", "<font>x</font>", ""},
        {"<b>bold</b>", "<b>bold</b>", ""},
        {"a < b > c", "a < b > c", ""},
        {"<", "<", ""},
        {"<font=\"x\"", "<font=\"x\"", ""},
        {"<<sup>x</sup>>", "<x>", "sup[1,2)"},
        {"<<sup>>", "<<sup>>", ""},
        {"<sup>a<font=\"F\">b</sup>c</font>", "<sup>ab</sup>c", "font:F[6,14)"},
        {"<sup>a</sup></sup>", "a</sup>", "sup[0,1)"},
    };
    TextMarkup markup;
    for (const auto& c : cases) {
        markup.Parse(c.input);
        EXPECT_EQ(markup.Plain(), c.plain) << c.input;
        EXPECT_EQ(Describe(markup), c.spans) << c.input;
    }
}

TEST(TextMarkupTest, ParsingAgainForgetsThePreviousText) {
    TextMarkup markup;
    markup.Parse("<sup>a</sup><font=\"F\">b</font>");
    markup.Parse("c");
    EXPECT_EQ(markup.Plain(), "c");
    EXPECT_TRUE(markup.Spans().empty());
}
