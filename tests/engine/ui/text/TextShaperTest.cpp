/*
 * Checks how text becomes paragraphs, runs and glyphs: direction levels, font fallback, styled
 * spans, line breaks, broken UTF-8 and missing fonts. The fixture shapes with the shared default
 * fonts and hands back one reused result, while IsolatedGlyph supplies single-character glyphs to
 * compare with. Paragraph ranges and glyph clusters count characters, whereas spans are given in
 * bytes. Glyph id 0 stands for a character that no font could supply.
 */
#include "engine/ui/text/TextShaper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/text/FontFace.h"
#include "TextTestFonts.h"

using namespace engine;
using engine::testing::TextTestFonts;

namespace {

class TextShaperTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on both the
    // main and the fallback font being there.
    void SetUp() override { ASSERT_TEXT_FONTS(); }

    const FontLibrary& Fonts() { return TextTestFonts::Get().library; }
    FontId Main() { return TextTestFonts::Get().main; }
    FontId Fallback() { return TextTestFonts::Get().fallback; }
    bool IsFallback(FontId font) {
        const auto& all = Fonts().Fallbacks();
        return std::find(all.begin(), all.end(), font) != all.end();
    }

    // Each call overwrites _shaped, and the returned reference always names that same object. Take
    // what is needed from one result before shaping the next text, or shape into a local
    // ShapedText.
    const ShapedText& Shape(std::string_view text, std::span<const TextShaper::Span> spans = {}) {
        _shaper.Shape(text, Main(), spans, _shaped);
        return _shaped;
    }

    // The glyph a single character gets when shaped alone (its isolated form).
    std::uint32_t IsolatedGlyph(const std::string& character) {
        // Shaping into a local leaves _shaped as the last call to Shape filled it. The size check
        // below is not fatal, hence the guard for an empty result on return.
        ShapedText alone;
        _shaper.Shape(character, Main(), alone);
        EXPECT_EQ(alone.glyphs.size(), 1u) << character;
        return alone.glyphs.empty() ? 0 : alone.glyphs[0].id;
    }

    // Members are built before SetUp runs, so the call to Get here is what loads the fonts if no
    // earlier test has done so.
    TextShaper _shaper{TextTestFonts::Get().library};
    ShapedText _shaped;
};

} // namespace

TEST_F(TextShaperTest, ArabicLettersJoinAndRunRightToLeft) {
    const std::string text = "مرحبا بالعالم";
    const ShapedText& shaped = Shape(text);
    ASSERT_EQ(shaped.paragraphs.size(), 1u);
    EXPECT_EQ(shaped.paragraphs[0].baseLevel, 1) << "an Arabic paragraph is right to left";
    ASSERT_EQ(shaped.runs.size(), 1u) << "the space between the words stays in the run";
    const auto& run = shaped.runs[0];
    // Odd levels run right to left, even ones left to right.
    EXPECT_EQ(run.level % 2, 1);
    EXPECT_EQ(run.font, Main());

    // Visual order: the first glyph on screen is the last letter, the last glyph the first letter.
    ASSERT_GE(run.glyphCount, 2u);
    const auto& leftmost = shaped.glyphs[run.firstGlyph];
    const auto& rightmost = shaped.glyphs[run.firstGlyph + run.glyphCount - 1];
    EXPECT_GT(leftmost.cluster, rightmost.cluster);
    EXPECT_EQ(rightmost.cluster, 0u);

    // Contextual forms: the initial meem of the first word and the final meem of the last
    // differ from the isolated meem, and so do the joined letters between.
    const std::uint32_t isolatedMeem = IsolatedGlyph("م");
    const auto& shapedAgain = Shape(text);
    std::uint32_t first = shapedAgain.glyphs[run.firstGlyph + run.glyphCount - 1].id;
    std::uint32_t last = shapedAgain.glyphs[run.firstGlyph].id;
    EXPECT_NE(first, isolatedMeem);
    EXPECT_NE(last, isolatedMeem);
    EXPECT_NE(first, last) << "initial and final forms differ";

    int joined = 0;
    const std::string letters[] = {"م", "ر", "ح", "ب", "ا"};
    std::vector<std::uint32_t> isolated;
    // The letters follow the word's own order, so a glyph's cluster, 0 to 4, picks its isolated
    // form: cluster 2 is hah. This works because clusters count characters and not the two bytes
    // each letter takes.
    for (const auto& l : letters) isolated.push_back(IsolatedGlyph(l));
    Shape("مرحبا");
    for (const auto& glyph : _shaped.glyphs)
        if (glyph.cluster < 5 && glyph.id != isolated[glyph.cluster]) ++joined;
    EXPECT_GE(joined, 3) << "meem, hah and beh take joined forms in this word";
    for (const auto& glyph : _shaped.glyphs) EXPECT_NE(glyph.id, 0u);
}

// Latin words and digits inside a right-to-left paragraph rise to level 2, which is even and so
// reads left to right. Runs are listed in text order: {1, 2} starts with the Arabic word, although
// it is drawn on the right.
TEST_F(TextShaperTest, MixedDirectionsSplitIntoRunsByLevel) {
    struct Case {
        const char* text;
        int baseLevel;
        std::vector<int> runLevels;
    } cases[] = {
        {"Level مرحبا now", 0, {0, 1, 0}},
        {"مرحبا Level", 1, {1, 2}},
        {"مرحبا 123", 1, {1, 2}},
        {"plain", 0, {0}},
    };
    for (const auto& c : cases) {
        const ShapedText& shaped = Shape(c.text);
        ASSERT_EQ(shaped.paragraphs.size(), 1u);
        EXPECT_EQ(shaped.paragraphs[0].baseLevel, c.baseLevel) << c.text;
        std::vector<int> levels;
        for (const auto& run : shaped.runs) levels.push_back(run.level);
        EXPECT_EQ(levels, c.runLevels) << c.text;
    }
}

TEST_F(TextShaperTest, ChineseJapaneseAndKoreanComeFromTheFallback) {
    const char* texts[] = {"你好世界", "こんにちは世界", "カタカナ", "繁體中文", "안녕하세요"};
    for (const char* text : texts) {
        const ShapedText& shaped = Shape(text);
        ASSERT_FALSE(shaped.glyphs.empty()) << text;
        for (const auto& run : shaped.runs) EXPECT_TRUE(IsFallback(run.font)) << text;
        for (const auto& glyph : shaped.glyphs) EXPECT_NE(glyph.id, 0u) << text << " has a missing glyph";
        for (const auto& ch : shaped.chars) EXPECT_GT(ch.advance, 0.5f) << text;
    }
}

// Three runs in all means that neither space starts a run of its own, and that the full-width
// comma comes from the fallback together with the characters around it.
TEST_F(TextShaperTest, FallbackIsChosenPerCharacterAndSpacesDoNotSplitRuns) {
    const ShapedText& shaped = Shape("Level 你好，世界 2");
    std::vector<FontId> fonts;
    for (const auto& run : shaped.runs) fonts.push_back(run.font);
    EXPECT_EQ(fonts, (std::vector<FontId>{Main(), Fallback(), Main()}));
    for (const auto& glyph : shaped.glyphs) EXPECT_NE(glyph.id, 0u);
}

TEST_F(TextShaperTest, EuropeanScriptsAreInTheMainFont) {
    const char* texts[] = {
        "Hello World",     "Niveau terminé, réessayer ?",
        "Größe Übung",     "¡Niño! ¿Qué?",
        "Avançar, lições", "Perché più",
        "Привет, мир!",    "Ёлка щука",
        "Γειά σου κόσμε",  "İstanbul ığdır Şçöğü",
        "€ 1,5 – „x“",
    };
    for (const char* text : texts) {
        const ShapedText& shaped = Shape(text);
        // A letter missing from the main font would move its run to a fallback, so this catches
        // the gap even where the fallback has a glyph and the id check would pass.
        for (const auto& run : shaped.runs) EXPECT_EQ(run.font, Main()) << text;
        for (const auto& glyph : shaped.glyphs) EXPECT_NE(glyph.id, 0u) << text;
    }
}

TEST_F(TextShaperTest, SpansRestyleTheirBytes) {
    FontId bold = TextTestFonts::Get().library.Find("DejaVu Sans Bold");
    // The library is shared by the text tests and outlives each of them, so the bold font may
    // already be there; it is loaded only when the lookup fails.
    if (bold == NO_FONT) {
        auto loaded = TextTestFonts::Get().library.Load("DejaVu Sans Bold");
        ASSERT_TRUE(loaded) << loaded.Error();
        bold = loaded.Value();
    }
    // "x2 bold你" : superscript on "2", bold on "bold你" (the CJK character is not in it).
    const std::string text = "x2 bold你";
    // In bytes, x is 0, the digit is 1, the space is 2, bold fills 3 to 6 and the CJK character 7
    // to 9, so the second span ends at 10. Styles and fonts together cut the text into five runs:
    // x, 2, the space, bold and the CJK character.
    TextShaper::Span spans[] = {{1, 2, NO_FONT, true}, {3, static_cast<std::uint32_t>(text.size()), bold, false}};
    const ShapedText& shaped = Shape(text, spans);
    ASSERT_EQ(shaped.runs.size(), 5u);
    EXPECT_EQ(shaped.runs[0].scale, 1.0f);
    EXPECT_EQ(shaped.runs[1].scale, TextShaper::SUPERSCRIPT_SCALE);
    EXPECT_GT(shaped.runs[1].rise, 0.0f);
    EXPECT_EQ(shaped.runs[2].font, Main()) << "the space before the span";
    EXPECT_EQ(shaped.runs[3].font, bold);
    // The bold span covers this character as well, but a span's font that lacks a character gives
    // way to the fallback.
    EXPECT_EQ(shaped.runs[4].font, Fallback());
    // The raised 2 is narrower than an ordinary 2.
    ShapedText plain;
    // A local result is needed here, since shaped still refers to _shaped and is read again below.
    _shaper.Shape("2", Main(), plain);
    EXPECT_NEAR(shaped.chars[1].advance, plain.chars[0].advance * TextShaper::SUPERSCRIPT_SCALE, 1e-4f);

    // A span with an unknown font keeps the text's font.
    TextShaper::Span unknown[] = {{0, 2, 999, false}};
    EXPECT_EQ(Shape("ab", unknown).runs[0].font, Main());
}

TEST_F(TextShaperTest, LineBreaksEndParagraphs) {
    // The pair \r\n counts as one character, index 5, so the lone \r at index 6 ends an empty
    // paragraph, {6, 6}. Each range leaves out its line break: a and b are 0 and 1, the break is
    // 2, and the next paragraph starts at 3.
    const ShapedText& shaped = Shape("ab\ncd\r\n\ref\u2028g");
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    for (const auto& p : shaped.paragraphs) ranges.emplace_back(p.start, p.end);
    // a b \n c d \n(\r\n) \r e f U+2028 g
    EXPECT_EQ(ranges, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 2}, {3, 5}, {6, 6}, {7, 9}, {10, 11}}));
    EXPECT_TRUE(shaped.chars[2].newline);
    // A line break is kept in chars but belongs to no run, so code that looks up a character's run
    // must expect -1.
    EXPECT_EQ(shaped.chars[2].run, -1);
    EXPECT_EQ(shaped.chars[3].byteOffset, 3u);
}

TEST_F(TextShaperTest, MalformedUtf8BecomesReplacementCharacters) {
    // In order: an invalid byte, a sequence cut short, an overlong form, an encoded surrogate, a
    // value above U+10FFFF, and valid text holding a zero byte. The first literal is split because
    // the b would otherwise be read as part of the hex escape, and the last needs its length
    // because a C string ends at the zero.
    const std::string texts[] = {
        "a\xFF"
        "b",
        "\xE4\xBD",
        "\xC0\xAF",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        std::string("a\0b", 3)};
    for (const auto& text : texts) {
        const ShapedText& shaped = Shape(text);
        EXPECT_FALSE(shaped.chars.empty());
        bool replaced = false;
        for (const auto& ch : shaped.chars) {
            EXPECT_LE(ch.code, 0x10FFFFu);
            replaced = replaced || ch.code == 0xFFFD;
        }
        // Only the text with the zero byte is exempt, since zero is a valid character. Size alone
        // would not single it out: the surrogate case is 3 bytes long too.
        if (text.size() != 3 || text[1] != '\0') {
            EXPECT_TRUE(replaced) << "case of size " << text.size();
        }
    }
}

TEST_F(TextShaperTest, ATabIsShapedAsASpace) {
    const ShapedText& shaped = Shape("a\tb");
    ASSERT_EQ(shaped.glyphs.size(), 3u);
    EXPECT_EQ(shaped.chars[1].code, U'\t');
    EXPECT_TRUE(shaped.chars[1].space);
    // The character keeps its tab code; only the glyph is borrowed from the space.
    EXPECT_EQ(shaped.glyphs[1].id, Fonts().Face(Main())->GlyphIndex(U' '));
}

TEST_F(TextShaperTest, CombiningMarksStayInTheirCluster) {
    const ShapedText& shaped = Shape("e\u0301t");
    ASSERT_EQ(shaped.chars.size(), 3u);
    EXPECT_TRUE(shaped.chars[0].clusterStart);
    // Code that splits text must go by clusterStart, or the accent could be parted from its
    // letter.
    EXPECT_FALSE(shaped.chars[1].clusterStart);
    EXPECT_EQ(shaped.chars[1].advance, 0.0f);
    EXPECT_EQ(shaped.runs.size(), 1u);
}

TEST_F(TextShaperTest, EmptyTextAndUnknownFontAreHarmless) {
    EXPECT_TRUE(Shape("").glyphs.empty());
    // Even empty text has one paragraph, so its base level can be read without a check.
    EXPECT_EQ(Shape("").paragraphs.size(), 1u);

    // An unknown font leaves the text to the fallbacks, which have Latin letters too.
    ShapedText shaped;
    _shaper.Shape("abc", 4242, shaped);
    ASSERT_EQ(shaped.runs.size(), 1u);
    EXPECT_TRUE(IsFallback(shaped.runs[0].font));
    for (const auto& glyph : shaped.glyphs) EXPECT_NE(glyph.id, 0u);

    // With no fonts at all the shaper still yields one glyph per character, with id 0 and no
    // width, so the result keeps its usual form.
    FontLibrary empty;
    TextShaper bare(empty);
    bare.Shape("abc", NO_FONT, shaped);
    EXPECT_EQ(shaped.glyphs.size(), 3u);
    for (const auto& glyph : shaped.glyphs) EXPECT_EQ(glyph.id, 0u);
    for (const auto& ch : shaped.chars) EXPECT_EQ(ch.advance, 0.0f);
}
