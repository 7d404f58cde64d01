/*
 * Lays out text in boxes and checks wrapping, alignment, sizing, markup, writing direction and
 * caching. Text and settings go in, and out come lines that each own a consecutive run of glyphs,
 * with y growing upwards. A layout object keeps a single result and reuses its storage, so a
 * returned reference shows new content after the next call. Tests therefore finish reading a
 * result first, or measure with a second object. Most expectations are relations between measured
 * values, so few numbers depend on the font.
 */
#include "engine/ui/text/TextLayout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/ui/text/FontFace.h"
#include "engine/ui/text/TextShaper.h"
#include "TextTestFonts.h"

using namespace engine;
using engine::testing::TextTestFonts;
using H = TextLayout::HorizontalAlignment;
using V = TextLayout::VerticalAlignment;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TEXT_FONTS(); }

    FontLibrary& Fonts() { return TextTestFonts::Get().library; }
    FontId Main() { return TextTestFonts::Get().main; }

    // A width or height of zero sets no limit in that direction. The maximum size equals the font
    // size, so a test that turns on auto-sizing can only shrink the text unless it changes the
    // maximum.
    TextLayout::Settings Box(float width, float height, float size = 20) {
        TextLayout::Settings settings;
        settings.font = Main();
        settings.fontSize = size;
        settings.fontSizeMax = size;
        settings.box = {width, height};
        return settings;
    }

    // The characters of each line of an ASCII text, trailing spaces included.
    static std::vector<std::string> LineTexts(const LaidOutText& laid, const std::string& ascii) {
        // Line ends are character indices, which double as byte offsets only while the text is
        // ASCII.
        std::vector<std::string> lines;
        for (const auto& line : laid.lines) lines.push_back(ascii.substr(line.start, line.end - line.start));
        return lines;
    }

    // Shared by the calls within one test; each new layout overwrites the result of the one
    // before.
    TextLayout _layout{TextTestFonts::Get().library};
};

const std::string PANGRAM = "the quick brown fox jumps over the lazy dog";

} // namespace

TEST_F(TextLayoutTest, WordsWrapAtSpacesWithinTheWidth) {
    const LaidOutText& laid = _layout.Layout(PANGRAM, Box(200, 0));
    ASSERT_GT(laid.lines.size(), 1u);
    EXPECT_TRUE(laid.fits);
    std::string joined;
    for (const auto& text : LineTexts(laid, PANGRAM)) {
        joined += text;
        EXPECT_NE(text.front(), ' ') << "a line starts with a word";
    }
    EXPECT_EQ(joined, PANGRAM) << "lines cover the text once, in order";
    for (std::size_t k = 0; k < laid.lines.size(); ++k) {
        const auto& line = laid.lines[k];
        EXPECT_LE(line.width, 200.0f);
        if (k + 1 < laid.lines.size()) {
            EXPECT_EQ(PANGRAM[line.end - 1], ' ');
            // The next word would not have fitted on this line.
            TextLayout measure(Fonts());
            // Needs its own object, because the loop is still reading the result held by _layout.
            // The text of both lines is measured as one line without a width limit.
            const LaidOutText& longer =
                measure.Layout(PANGRAM.substr(line.start, laid.lines[k + 1].end - line.start), Box(0, 0));
            EXPECT_GT(longer.lines[0].width, 200.0f);
        }
        // Starts at the second glyph, so the comparison never reaches back into the line before.
        for (std::uint32_t g = line.firstGlyph + 1; g < line.firstGlyph + line.glyphCount; ++g)
            EXPECT_GT(laid.glyphs[g].x, laid.glyphs[g - 1].x) << "left to right";
    }
    EXPECT_LE(laid.size.x, 200.0f);
}

TEST_F(TextLayoutTest, LineBreaksWrapOffAndEmptyLines) {
    auto settings = Box(60, 0);
    settings.wordWrap = false;
    const LaidOutText& laid = _layout.Layout("first line\n\nthird", settings);
    // The newline characters belong to no line, and two in a row leave an empty line between them.
    // An empty text, in contrast, has no lines at all, as the second half shows.
    EXPECT_EQ(LineTexts(laid, "first line\n\nthird"), (std::vector<std::string>{"first line", "", "third"}));
    EXPECT_FALSE(laid.fits) << "\"first line\" is wider than 60 px";
    EXPECT_GT(laid.size.x, 60.0f);

    const LaidOutText& empty = _layout.Layout("", Box(10, 10));
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_TRUE(empty.fits);
    EXPECT_EQ(empty.size, Vector2(0, 0));
}

TEST_F(TextLayoutTest, ChineseAndJapaneseBreakBetweenCharacters) {
    const char* texts[] = {"你好世界你好世界你好世界你好世界", "こんにちは世界こんにちは世界"};
    for (const char* text : texts) {
        const LaidOutText& laid = _layout.Layout(text, Box(90, 0));
        EXPECT_GT(laid.lines.size(), 2u) << text;
        EXPECT_TRUE(laid.fits) << text;
        std::uint32_t glyphs = 0;
        for (const auto& line : laid.lines) {
            EXPECT_LE(line.width, 90.0f);
            // The last line holds whatever is left over and may be short. Comparing addresses
            // works because line is a reference into the vector.
            if (&line != &laid.lines.back()) {
                // Characters are about 20 px wide, so four take 80 of the 90 px and a fifth would
                // not fit. The free space stays below one character plus a little slack.
                EXPECT_GT(line.width, 90.0f - 21.0f) << "a line holds as many characters as fit";
            }
            glyphs += line.glyphCount;
        }
        // The line counts add up to the total, so no glyph is left without a line.
        EXPECT_EQ(glyphs, laid.glyphs.size());
        // Glyph 0 is the font's missing-glyph mark, so the fallback fonts must have supplied each
        // character.
        for (const auto& g : laid.glyphs) EXPECT_NE(g.id, 0u);
    }
}

// Every piece stays within the width, yet a split inside a word still counts as not fitting.
// Auto-sizing relies on this difference to prefer a smaller size over a broken word.
TEST_F(TextLayoutTest, AWordWiderThanTheBoxIsSplitAndDoesNotFit) {
    const LaidOutText& laid = _layout.Layout("Donaudampfschifffahrt", Box(80, 0));
    EXPECT_GT(laid.lines.size(), 1u);
    EXPECT_FALSE(laid.fits);
    for (const auto& line : laid.lines) EXPECT_LE(line.width, 80.0f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    struct Case {
        H horizontal;
        V vertical;
    } cases[] = {{H::Left, V::Upper}, {H::Center, V::Middle}, {H::Right, V::Lower},
                 {H::Left, V::Lower}, {H::Right, V::Upper},   {H::Center, V::Upper}};
    for (const auto& c : cases) {
        auto settings = Box(300, 200);
        settings.horizontal = c.horizontal;
        settings.vertical = c.vertical;
        const LaidOutText& laid = _layout.Layout("one\nlonger line", settings);
        ASSERT_EQ(laid.lines.size(), 2u);
        for (const auto& line : laid.lines) {
            float expected = c.horizontal == H::Left ? 0
                : c.horizontal == H::Right           ? 300 - line.width
                                                     : (300 - line.width) / 2;
            EXPECT_NEAR(line.x, expected, 1e-3f);
            EXPECT_NEAR(laid.glyphs[line.firstGlyph].x, line.x, 2.0f) << "glyphs move with their line";
        }
        const Rect& b = laid.bounds;
        // With y growing upwards, a block 50 px high has its centre at 175 at the top of the 200
        // px box and at 25 at the bottom.
        float expectedCentre = c.vertical == V::Upper ? 200 - b.height / 2
            : c.vertical == V::Lower                  ? b.height / 2
                                                      : 100;
        EXPECT_NEAR(b.Center().y, expectedCentre, 1e-3f);
        EXPECT_GT(laid.lines[0].baseline, laid.lines[1].baseline) << "lines go down";
    }
}

TEST_F(TextLayoutTest, LineSpacingAndFontSizeScaleTheLayout) {
    const FontFace* face = Fonts().Face(Main());
    auto settings = Box(0, 0, 20);
    float baseGap = 0, baseWidth = 0;
    {
        const LaidOutText& laid = _layout.Layout("a\nb", settings);
        baseGap = laid.lines[0].baseline - laid.lines[1].baseline;
        // Face metrics are fractions of the font size, so they are multiplied by 20 to give
        // pixels.
        EXPECT_NEAR(baseGap, face->LineHeight() * 20, 1e-3f);
        // One line is as high as ascender minus descender, and each further line adds one baseline
        // gap.
        EXPECT_NEAR(laid.size.y, (face->Ascender() - face->Descender()) * 20 + baseGap, 1e-3f);
        // Reuses the storage behind laid, so the checks on laid have to come first.
        baseWidth = _layout.Layout("Level 12", settings).size.x;
    }
    settings.lineSpacing = 1.5f;
    const LaidOutText& spaced = _layout.Layout("a\nb", settings);
    EXPECT_NEAR(spaced.lines[0].baseline - spaced.lines[1].baseline, baseGap * 1.5f, 1e-3f);

    settings = Box(0, 0, 40);
    EXPECT_NEAR(_layout.Layout("Level 12", settings).size.x, baseWidth * 2, 1e-3f);
    EXPECT_EQ(_layout.Last().fontSize, 40.0f);
    EXPECT_EQ(_layout.Last().glyphs[0].size, 40.0f);
}

TEST_F(TextLayoutTest, AutoSizeShrinksALongTranslationToTheLargestSizeThatFits) {
    const std::string german = "Herzlichen Glückwunsch! Du hast alle Ziele dieses Levels getroffen";
    auto settings = Box(400, 100, 48);
    settings.autoSize = true;
    // Together with the maximum of 48 set by Box this gives the range the size is chosen from.
    settings.fontSizeMin = 12;
    const LaidOutText& laid = _layout.Layout(german, settings);
    EXPECT_TRUE(laid.fits);
    EXPECT_LT(laid.fontSize, 48.0f);
    EXPECT_GE(laid.fontSize, 12.0f);
    EXPECT_LE(laid.size.x, 400.0f);
    EXPECT_LE(laid.size.y, 100.0f);
    // Several sizes may be tried on the way, so this makes sure no glyph keeps one that was
    // rejected.
    for (const auto& g : laid.glyphs) EXPECT_EQ(g.size, laid.fontSize);

    // One step larger does not fit, so the chosen size is the largest.
    auto fixed = Box(400, 100, laid.fontSize + TextLayout::AUTO_SIZE_STEP);
    // The same text at a fixed size, without auto-sizing, so only the box decides whether it fits.
    TextLayout check(Fonts());
    EXPECT_FALSE(check.Layout(german, fixed).fits);
}

TEST_F(TextLayoutTest, AutoSizeNeverGrowsPastTheDesignedSize) {
    struct Case {
        const char* text;
        float box;
        float expected;
        bool fits;
    } cases[] = {
        {"OK", 1000, 48, true}, // room to spare: stays at the maximum
        {"Niveau terminé", 400, 48, true}, // fits as designed
        {"Ein sehr sehr langer Text ohne Platz", 30, 12, false}, // cannot fit: the minimum
    };
    for (const auto& c : cases) {
        // Sets both the font size and the maximum to 100, and the maximum is lowered just below.
        // The results stay at 48 or less, so the plain font size has no effect while auto-sizing
        // is on.
        auto settings = Box(c.box, c.box, 100);
        settings.autoSize = true;
        settings.fontSizeMax = 48;
        settings.fontSizeMin = 12;
        const LaidOutText& laid = _layout.Layout(c.text, settings);
        EXPECT_EQ(laid.fontSize, c.expected) << c.text;
        EXPECT_EQ(laid.fits, c.fits) << c.text;
    }
    // A minimum above the maximum is the maximum; nonsense sizes are clamped.
    auto settings = Box(10, 10, 20);
    settings.autoSize = true;
    settings.fontSizeMin = 90;
    settings.fontSizeMax = 30;
    // With 90 as minimum and 30 as maximum the maximum wins, even though the text does not fit the
    // small box.
    EXPECT_EQ(_layout.Layout("wide text", settings).fontSize, 30.0f);
    settings.autoSize = false;
    settings.fontSize = -5;
    EXPECT_EQ(_layout.Layout("x", settings).fontSize, TextLayout::MIN_FONT_SIZE);
    settings.fontSize = std::numeric_limits<float>::quiet_NaN();
    // NaN fails every ordinary comparison, so clamping has to deal with it explicitly to end at
    // the minimum.
    EXPECT_EQ(_layout.Layout("x", settings).fontSize, TextLayout::MIN_FONT_SIZE);
}

// A cluster is the index of the source character a glyph comes from, while glyphs are stored from
// left to right as drawn. In right-to-left text the first character is therefore found at the back
// of the list.
TEST_F(TextLayoutTest, RightToLeftTextIsPlacedRightToLeft) {
    auto cluster0X = [](const LaidOutText& laid) {
        for (const auto& g : laid.glyphs)
            if (g.cluster == 0) return g.x;
        // Lies left of the text, so a missing first cluster makes the comparison below fail
        // instead of pass.
        return -1.0f;
    };
    // The first letter is the rightmost glyph.
    const LaidOutText& arabic = _layout.Layout("مرحبا بالعالم", Box(0, 0));
    float first = cluster0X(arabic);
    for (const auto& g : arabic.glyphs) EXPECT_LE(g.x, first);

    // In a left-to-right paragraph the Latin word comes first, on the left.
    const LaidOutText& mixed = _layout.Layout("Level مرحبا", Box(0, 0));
    EXPECT_LT(mixed.glyphs.front().x, mixed.glyphs.back().x);
    EXPECT_EQ(mixed.glyphs.front().cluster, 0u);
    // "Level " takes indices 0 to 5, so the Arabic word begins at 6.
    EXPECT_EQ(mixed.glyphs.back().cluster, 6u) << "the Arabic word's first letter ends the line";

    // In a right-to-left paragraph the Latin word is on the left of the Arabic one, still left to right.
    const LaidOutText& rtl = _layout.Layout("مرحبا Level", Box(0, 0));
    EXPECT_EQ(rtl.glyphs.back().cluster, 0u) << "the paragraph starts at the right";
    // Five Arabic letters and a space come first, which puts the "L" at index 6 here too.
    EXPECT_EQ(rtl.glyphs.front().cluster, 6u) << "'L' is the leftmost glyph";

    // Wrapped Arabic keeps its words in order: the first word ends up on the first line.
    const LaidOutText& wrapped = _layout.Layout("مرحبا بالعالم", Box(80, 0));
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].start, 0u);
    // Picks the rightmost glyph of the first line, the last one in that line's run.
    EXPECT_EQ(wrapped.glyphs[wrapped.lines[0].firstGlyph + wrapped.lines[0].glyphCount - 1].cluster, 0u);
}

TEST_F(TextLayoutTest, SuperscriptAndFontMarkup) {
    auto bold = Fonts().Load("DejaVu Sans Bold");
    ASSERT_TRUE(bold) << bold.Error();
    // Goes into the library that the tests share, so the name remains after this test.
    Fonts().AddName(bold.Value(), "Title");

    const LaidOutText& sup = _layout.Layout("x<sup>2</sup>", Box(0, 0, 30));
    ASSERT_EQ(sup.glyphs.size(), 2u);
    // Only the raised character shrinks, to the superscript scale of the 30 px around it.
    EXPECT_EQ(sup.glyphs[1].size, 30 * TextShaper::SUPERSCRIPT_SCALE);
    EXPECT_GT(sup.glyphs[1].y, sup.glyphs[0].y) << "raised";

    const LaidOutText& font = _layout.Layout("a<font=\"Title\">b</font>c", Box(0, 0));
    ASSERT_EQ(font.glyphs.size(), 3u);
    EXPECT_EQ(font.glyphs[0].font, Main());
    EXPECT_EQ(font.glyphs[1].font, bold.Value());
    EXPECT_EQ(font.glyphs[2].font, Main());

    // Faulty markup never removes text. The unclosed "<sup>abc" shows its 5 tag characters and 3
    // letters, which makes 8 glyphs, and the missing quote in the last row leaves all 21
    // characters visible. A well-formed tag with an unknown or empty font name disappears, and its
    // content keeps the main font.
    struct Case {
        const char* text;
        std::size_t glyphs;
    } plainCases[] = {
        {"<font=\"Nowhere\">abc</font>", 3}, // unknown font: the text's own
        {"<font=\"\">abc</font>", 3},
        {"<sup>abc", 8}, // unclosed: shown as written
        {"a</font>", 8},
        {"<font=\"Title>x</font>", 21},
    };
    for (const auto& c : plainCases) {
        const LaidOutText& laid = _layout.Layout(c.text, Box(0, 0));
        EXPECT_EQ(laid.glyphs.size(), c.glyphs) << c.text;
        for (const auto& g : laid.glyphs) EXPECT_EQ(g.font, Main()) << c.text;
    }

    auto raw = Box(0, 0);
    raw.richText = false;
    // 1 + 5 + 1 + 6 characters, with the tags counted as text.
    EXPECT_EQ(_layout.Layout("x<sup>2</sup>", raw).glyphs.size(), 13u) << "markup shown as text";
}

TEST_F(TextLayoutTest, FontsAddedLaterAreSeenByTheSameText) {
    // A private library, because the bold font must not be loaded before the first layout.
    FontLibrary fonts;
    auto main = fonts.Load("DejaVu Sans");
    ASSERT_TRUE(main);
    TextLayout layout(fonts);
    auto settings = Box(0, 0);
    settings.font = main.Value();
    const std::string text = "<font=\"Later Name\">b</font>";
    EXPECT_EQ(layout.Layout(text, settings).glyphs[0].font, main.Value());
    auto bold = fonts.Load("DejaVu Sans Bold");
    ASSERT_TRUE(bold);
    fonts.AddName(bold.Value(), "Later Name");
    // Text and settings are the same as before, so a cache that compared only those would still
    // return the main font. The cached result must also depend on the state of the library.
    EXPECT_EQ(layout.Layout(text, settings).glyphs[0].font, bold.Value());
}

TEST_F(TextLayoutTest, TheSameLayoutAgainIsCachedAndStorageIsReused) {
    TextLayout layout(Fonts());
    const LaidOutText& first = layout.Layout("Level 12", Box(300, 100));
    const auto* glyphStorage = first.glyphs.data();
    EXPECT_EQ(layout.ComputedCount(), 1);
    // A new string object with equal content, so the cache has to compare the text itself and not
    // its address.
    const LaidOutText& again = layout.Layout(std::string("Level 12"), Box(300, 100));
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(layout.ComputedCount(), 1);

    // A new box or a new text of the same length is laid out again in the same storage.
    layout.Layout("Level 12", Box(200, 100));
    layout.Layout("Level 13", Box(200, 100));
    // Computed for the first box, the second box and the new text; the repeated call added
    // nothing.
    EXPECT_EQ(layout.ComputedCount(), 3);
    // The glyph buffer keeps its address because each of these texts has eight glyphs and fits the
    // space already reserved.
    EXPECT_EQ(layout.Last().glyphs.data(), glyphStorage);
    EXPECT_EQ(layout.Last().glyphs.size(), 8u);
}

// Without any face there is nothing to measure, yet auto-sizing must still finish, lines must
// still break at the newline, and glyphs come out with id 0.
TEST_F(TextLayoutTest, WithoutFontsTheTextStillLaysOut) {
    FontLibrary none;
    TextLayout layout(none);
    auto settings = Box(100, 100);
    settings.font = NO_FONT;
    settings.autoSize = true;
    const LaidOutText& laid = layout.Layout("abc\nمرحبا 你好", settings);
    EXPECT_EQ(laid.lines.size(), 2u);
    for (const auto& g : laid.glyphs) EXPECT_EQ(g.id, 0u);
}

TEST_F(TextLayoutTest, RandomMarkupAndBytesNeverBreakTheLayout) {
    // Besides open and stray tags this holds broken UTF-8: a three-byte character cut after two
    // bytes, a byte that never occurs in UTF-8, and a lone combining accent. Joined at random,
    // they also put faults inside tags and next to right-to-left text.
    const std::string pieces[] = {
        "<sup>", "</sup>", "<font=\"Title\">", "<font=\"", "</font>",  "<", ">",  "\"", " ", "\n", "abc",
        "مرحبا", "你好",   "\xE4\xBD",         "\xFF",     "\xCC\x81", "-", "\r", "。"};
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    TextLayout layout(Fonts());
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        // Sizes start at 0, so some rounds have no limit in one or both directions, while others
        // are narrower than a single character.
        auto settings = Box(static_cast<float>(random() % 120), static_cast<float>(random() % 80), 24);
        settings.autoSize = random() % 2 == 0;
        settings.fontSizeMin = 8;
        settings.horizontal = static_cast<H>(random() % 3);
        settings.vertical = static_cast<V>(random() % 3);
        const LaidOutText& laid = layout.Layout(text, settings);

        std::uint32_t glyphs = 0, previousEnd = 0;
        for (const auto& line : laid.lines) {
            // Lines own their glyphs in order and without gaps: each run begins where the one
            // before it ended.
            EXPECT_EQ(line.firstGlyph, glyphs) << text;
            EXPECT_LE(line.start, line.end) << text;
            // A line may start after the previous end, since a newline belongs to neither line,
            // but it must never overlap it.
            EXPECT_GE(line.start, previousEnd) << text;
            previousEnd = line.end;
            glyphs += line.glyphCount;
        }
        EXPECT_EQ(glyphs, laid.glyphs.size()) << text;
        // previousEnd is now the end of the last line, so no glyph may point beyond the text that
        // was laid out.
        for (const auto& g : laid.glyphs) EXPECT_LT(g.cluster, previousEnd + 1) << text;
        // Without auto-sizing both bounds are 24 and the size is exact; with it, the size may drop
        // as far as 8.
        EXPECT_GE(laid.fontSize, settings.autoSize ? 8.0f : 24.0f) << text;
        EXPECT_LE(laid.fontSize, 24.0f) << text;
    }
}
