/*
 * Checks that glyph images are drawn once, packed into square pages without overlap and found
 * again by font, glyph and whole pixel size. Pages appear on demand up to a limit, after which new
 * glyphs are refused with null. A glyph without pixels, such as a space, is a valid entry on page
 * -1, so callers must look at the page before they read any pixels.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/text/FontFace.h"
#include "engine/ui/text/TextLayout.h"
#include "TextTestFonts.h"

using namespace engine;
using engine::testing::TextTestFonts;

namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TEXT_FONTS(); }

    const FontLibrary& Fonts() { return TextTestFonts::Get().library; }
    FontId Main() { return TextTestFonts::Get().main; }
    // The default NO_FONT stands for the main font here.
    std::uint32_t Glyph(char32_t code, FontId font = NO_FONT) {
        return Fonts().Face(font == NO_FONT ? Main() : font)->GlyphIndex(code);
    }

    // Finds the strongest pixel inside the entry's rectangle, which shows that something was
    // really drawn there. A page is one byte per pixel, row after row, so (x, y) is at y *
    // PageSize() + x. The entry must lie on a page.
    static int MaxCoverage(const GlyphAtlas& atlas, const GlyphAtlas::Entry& e) {
        const std::uint8_t* pixels = atlas.PageData(e.page);
        int best = 0;
        for (int y = e.y; y < e.y + e.height; ++y)
            for (int x = e.x; x < e.x + e.width; ++x) best = std::max<int>(best, pixels[y * atlas.PageSize() + x]);
        return best;
    }

    // Edges are half-open: a rectangle at x = 0 with width 10 and one at x = 10 touch but do not
    // overlap.
    static bool Overlap(const GlyphAtlas::Entry& a, const GlyphAtlas::Entry& b) {
        return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
            b.y < a.y + a.height;
    }
};

} // namespace

TEST_F(GlyphAtlasTest, GlyphsAreRasterisedOnceAndKeyedBySize) {
    GlyphAtlas atlas(Fonts());
    EXPECT_EQ(atlas.PageCount(), 0);
    const auto* a32 = atlas.Find(Main(), Glyph(U'A'), 32);
    ASSERT_NE(a32, nullptr);
    EXPECT_EQ(atlas.PageCount(), 1);
    EXPECT_EQ(a32->page, 0);
    EXPECT_EQ(a32->pixelSize, 32);
    EXPECT_GT(a32->width, 10);
    EXPECT_GT(a32->height, 15);
    EXPECT_NEAR(a32->top, 23.0f, 2.0f) << "capital height of the font at 32 px";
    EXPECT_GT(MaxCoverage(atlas, *a32), 200);
    EXPECT_LE(a32->x + a32->width, atlas.PageSize());

    std::uint32_t version = atlas.PageVersion(0);
    EXPECT_EQ(atlas.Find(Main(), Glyph(U'A'), 32.3f), a32) << "same whole pixel size";
    EXPECT_EQ(atlas.PageVersion(0), version) << "not rasterised again";

    const auto* a64 = atlas.Find(Main(), Glyph(U'A'), 64);
    ASSERT_NE(a64, nullptr);
    EXPECT_NE(a64, a32);
    // Twice the size should give about twice the height; half as much again leaves room for
    // rounding.
    EXPECT_GT(a64->height, a32->height * 3 / 2);
    EXPECT_NE(atlas.PageVersion(0), version);
    EXPECT_FALSE(Overlap(*a32, *a64));

    const auto* space = atlas.Find(Main(), Glyph(U' '), 32);
    ASSERT_NE(space, nullptr) << "a space is a valid glyph without pixels";
    EXPECT_EQ(space->page, -1);
    EXPECT_EQ(space->width, 0);
}

TEST_F(GlyphAtlasTest, FullPagesAddAPageUpToTheLimitThenRefuse) {
    // Pages of 64 px and at most two of them, small enough to run out within the loop.
    GlyphAtlas atlas(Fonts(), 64, 2);
    std::vector<const GlyphAtlas::Entry*> placed;
    int refused = 0;
    // Runs from code 65 to 122, which is 58 characters, including the punctuation between the two
    // alphabets.
    for (char32_t c = U'A'; c <= U'z'; ++c) {
        const auto* entry = atlas.Find(Main(), Glyph(c), 20);
        if (entry)
            placed.push_back(entry);
        else
            ++refused;
    }
    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_GT(refused, 0) << "two 64 px pages cannot hold 58 glyphs of 20 px";
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Glyphs keep a margin from the page border as well as from each other.
        EXPECT_GE(placed[i]->x, GlyphAtlas::PADDING);
        EXPECT_LE(placed[i]->y + placed[i]->height, 64 - GlyphAtlas::PADDING);
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(Overlap(*placed[i], *placed[j])) << i << " " << j;
    }
    // A refusal is remembered and entries already given stay as they were.
    EXPECT_EQ(atlas.Find(Main(), Glyph(U'z'), 20), nullptr);
    // The first glyph's pixels must survive everything that was placed after it.
    EXPECT_GT(MaxCoverage(atlas, *placed.front()), 200);

    // Clearing drops the remembered refusals along with the pages, so the "z" refused a moment ago
    // gets a place.
    atlas.Clear();
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_NE(atlas.Find(Main(), Glyph(U'z'), 20), nullptr);
}

TEST_F(GlyphAtlasTest, BadRequestsGiveNull) {
    GlyphAtlas atlas(Fonts(), 64, 1);
    EXPECT_EQ(atlas.Find(NO_FONT, 1, 20), nullptr);
    EXPECT_EQ(atlas.Find(999, 1, 20), nullptr);
    EXPECT_EQ(atlas.Find(Main(), 0xFFFFFF, 20), nullptr) << "no such glyph";
    EXPECT_EQ(atlas.Find(Main(), Glyph(U'W'), 200), nullptr) << "larger than a page";
    // A size that is not a number is treated as the smallest size instead of being refused.
    EXPECT_NE(atlas.Find(Main(), Glyph(U'W'), std::numeric_limits<float>::quiet_NaN()), nullptr) << "1 px";
    EXPECT_EQ(atlas.PageData(5), nullptr);
    EXPECT_EQ(atlas.PageVersion(-1), 0u);
}

TEST_F(GlyphAtlasTest, EveryGlyphOfALaidOutTextIsFound) {
    GlyphAtlas atlas(Fonts());
    TextLayout layout(Fonts());
    TextLayout::Settings settings;
    settings.font = Main();
    settings.fontSize = 28;
    const LaidOutText& laid = layout.Layout("Niveau 3 — مرحبا 你好 こんにちは 안녕 x<sup>2</sup>", settings);
    ASSERT_FALSE(laid.glyphs.empty());
    for (const auto& g : laid.glyphs) {
        // Each glyph is looked up with its own font and size, because fallback scripts and the
        // superscript differ from the settings.
        const auto* entry = atlas.Find(g.font, g.id, g.size);
        ASSERT_NE(entry, nullptr) << "glyph " << g.id << " of font " << g.font;
        // Spaces have no page, so there are no pixels to measure.
        if (entry->page >= 0) {
            EXPECT_GT(MaxCoverage(atlas, *entry), 100);
        }
    }
    EXPECT_EQ(atlas.PageCount(), 1);
}
