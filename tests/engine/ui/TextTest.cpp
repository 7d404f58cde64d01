/*
 * Checks the layout that Text computes for its string: the choice of font size, inline markup, the
 * fallback for missing fonts, and when a layout is reused. A test makes a label of a given size in
 * canvas units, sets properties, and calls Layout, which computes on demand and returns glyphs,
 * size and font size. layoutCount shows whether a call really computed or gave back the earlier
 * result. Messages reported on the way collect in the fixture's errors.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "support/CanvasFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"

using namespace engine;

namespace {

class TextTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        // A fatal failure here ends SetUp before the canvas exists, and GoogleTest then skips the
        // test body, so no test runs with a null canvas.
        ASSERT_NE(UiFonts::DefaultFont(), NO_FONT) << "fonts-dejavu-core is needed";
        canvas = MakeCanvas("Canvas", 0, 1);
    }
    Text* MakeText(const std::string& s, Vector2 size) {
        GameObject* g = MakeRect("Label", canvas, Centered(size));
        auto* t = g->AddComponent<Text>();
        t->SetText(s);
        return t;
    }
    // rfind with position 0 can match at the start alone, so a message with the prefix further in
    // is not counted.
    int ErrorsStartingWith(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
    GameObject* canvas = nullptr;
};

TEST_F(TextTest, BestFitShrinksLongTextButNeverGrowsPastTheLargestSize) {
    Text* tight = MakeText("A rather long line of words that has to shrink", {300, 60});
    tight->SetResizeTextForBestFit(true);
    tight->SetResizeTextMinSize(10);
    tight->SetResizeTextMaxSize(72);
    const LaidOutText& laid = tight->Layout();
    EXPECT_LT(laid.fontSize, 72);
    EXPECT_GE(laid.fontSize, 10);
    EXPECT_TRUE(laid.fits);
    // The small allowance is for rounding in the summed line heights.
    EXPECT_LE(laid.size.y, 60 + 1e-3f);

    Text* roomy = MakeText("Hi", {800, 400});
    roomy->SetResizeTextForBestFit(true);
    roomy->SetResizeTextMaxSize(72);
    // Best fit takes the largest allowed size when there is room, and does not go beyond it to
    // fill the box.
    EXPECT_EQ(roomy->Layout().fontSize, 72);

    Text* fixed = MakeText("A rather long line of words that has to shrink", {300, 60});
    EXPECT_EQ(fixed->Layout().fontSize, Text::DEFAULT_FONT_SIZE) << "without best fit the size stands";
    // The text is laid out even though it overflows; the flag is how a caller learns of it.
    EXPECT_FALSE(fixed->Layout().fits);
}

TEST_F(TextTest, TheLayoutIsComputedAgainOnlyWhenSomethingItDependsOnChanges) {
    Text* t = MakeText("Score 10", {400, 100});
    t->Layout();
    t->Layout();
    EXPECT_EQ(t->layoutCount(), 1);
    // Setting an equal string must not discard the layout, so code may set the same text each
    // frame at no layout cost.
    t->SetText("Score 10");
    t->color = Color::Red();
    t->Layout();
    EXPECT_EQ(t->layoutCount(), 1) << "same text and a colour change keep the layout";
    t->SetText("Score 20");
    t->Layout();
    EXPECT_EQ(t->layoutCount(), 2);
    t->SetFontSize(20);
    t->Layout();
    EXPECT_EQ(t->layoutCount(), 3);
    // The box belongs to another component, and no property of the text changes here. Layout
    // itself has to notice that the size differs from the one it used last.
    t->rectTransform()->SetSizeDelta({200, 100});
    t->Layout();
    EXPECT_EQ(t->layoutCount(), 4) << "a new box lays out again";
    t->rectTransform()->SetAnchoredPosition({50, 50});
    t->Layout();
    EXPECT_EQ(t->layoutCount(), 4) << "moving does not";
}

TEST_F(TextTest, SizesAreInCanvasUnitsWhateverTheScreen) {
    Text* t = MakeText("LEVEL 12", {600, 150});
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMaxSize(120);
    const float tall = t->Layout().fontSize;
    const float width = t->Layout().size.x;
    world->SetScreenSize(1080, 1920);
    // The scale falls to about 0.82, but the box is still 600 x 150 units. A layout made in pixels
    // would have to be redone here.
    EXPECT_EQ(t->Layout().fontSize, tall);
    EXPECT_FLOAT_EQ(t->Layout().size.x, width);
    EXPECT_EQ(t->layoutCount(), 1) << "the box in canvas units did not change";
}

TEST_F(TextTest, InlineFontMarkupLoadsTheNamedFont) {
    Text* t = MakeText("ab<font=\"DejaVu Serif\">cd</font>", {600, 100});
    const LaidOutText& laid = t->Layout();
    // The lookup comes after Layout, which must have brought the font named in the markup into the
    // library by then.
    const FontId serif = UiFonts::Library().Find("DejaVu Serif");
    ASSERT_NE(serif, NO_FONT);
    // The tags give no glyphs, so a, b, c and d are 0 to 3. The assertion is fatal because the
    // lines below index into the glyphs.
    ASSERT_EQ(laid.glyphs.size(), 4u);
    EXPECT_EQ(laid.glyphs[0].font, UiFonts::DefaultFont());
    EXPECT_EQ(laid.glyphs[3].font, serif);
}

TEST_F(TextTest, SuperscriptIsSmaller) {
    Text* t = MakeText("x<sup>2</sup>", {600, 100});
    const LaidOutText& laid = t->Layout();
    ASSERT_EQ(laid.glyphs.size(), 2u);
    EXPECT_LT(laid.glyphs[1].size, laid.glyphs[0].size);
    // Glyph y grows upwards, so the larger value means a raised baseline.
    EXPECT_GT(laid.glyphs[1].y, laid.glyphs[0].y);
}

TEST_F(TextTest, AMissingFontIsReportedOnceAndTheDefaultIsUsed) {
    Text* a = MakeText("abc", {300, 100});
    a->SetFont("No Such Family Anywhere");
    Text* b = MakeText("abc", {300, 100});
    b->SetFont("No Such Family Anywhere");
    a->Layout();
    b->Layout();
    EXPECT_EQ(a->fontId(), UiFonts::DefaultFont());
    EXPECT_EQ(a->Layout().glyphs.size(), 3u);
    // Two labels ask for the same missing family and there is one message, so the report is made
    // per font name and not per label.
    EXPECT_EQ(ErrorsStartingWith("[UiFonts] Font \"No Such Family Anywhere\" not found"), 1);
}

TEST_F(TextTest, ACopyCarriesTheSettingsAndLaysItselfOut) {
    Text* t = MakeText("copy me", {300, 100});
    t->SetFontSize(24);
    t->SetAlignment(Text::Alignment::MiddleCenter);
    // The original is laid out before it is copied, so a count carried over would show up as 1 in
    // the copy instead of 0.
    t->Layout();
    GameObject* copy = world->Instantiate(t->gameObject(), canvas);
    Text* c = copy->GetComponent<Text>();
    EXPECT_EQ(c->text(), "copy me");
    EXPECT_EQ(c->fontSize(), 24);
    EXPECT_EQ(c->alignment(), Text::Alignment::MiddleCenter);
    EXPECT_EQ(c->layoutCount(), 0);
    // The copy has no layout yet, so this call computes one from the copied settings, and it has
    // to agree with the original's.
    EXPECT_EQ(c->Layout().glyphs.size(), t->Layout().glyphs.size());
}

} // namespace
