/*
 * Checks how RectTransform turns anchors, pivot, anchored position and size delta into a rect in
 * its own units, in canvas units and in pixels, and how it follows later changes. Most expected
 * values are worked out by hand for a 1080 x 2340 screen, where the fixture's canvas has scale 1
 * and its centre at (540, 1170); y grows upwards. Tests then change the screen, the parent, the
 * transform or the components and read the rect again, with no refresh call in between, so each
 * read has to give the current state.
 */
#include <gtest/gtest.h>
#include "support/CanvasFixture.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class RectTransformTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        // The canvas matches the screen height, so at 1080 x 1920 its scale is 1920 / 2340, about
        // 0.82.
        canvas = MakeCanvas("Canvas", 0, 1);
    }
    GameObject* canvas = nullptr;
};

struct PlaceCase {
    const char* what;
    CanvasFixture::Place place;
    Rect pixels; // at 1080 x 2340, scale 1
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlaceCase. Without it a failing parameter is printed as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

// TestWithParam would bring in a second testing::Test base beside the one from the fixture, so the
// parameter comes from the interface class alone.
class RectTransformPlaceTest : public RectTransformTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(RectTransformPlaceTest, AnchorsPivotAndPositionGiveThePixelRect) {
    const PlaceCase& c = GetParam();
    GameObject* g = MakeRect("R", canvas, c.place);
    EXPECT_TRUE(RectNear(RT(g).screenRect(), {c.pixels.x, c.pixels.y, c.pixels.width, c.pixels.height}, 1e-3f));
    // The anchored position has to read back as it was set, whatever the anchors and pivot are.
    EXPECT_NEAR(RT(g).anchoredPosition().x, c.place.position.x, 1e-4f);
    EXPECT_NEAR(RT(g).anchoredPosition().y, c.place.position.y, 1e-4f);
}

// The places list lower anchor, upper anchor, pivot, position and size delta. The size is the span
// between the anchors plus the delta: the wide band gets 1080 - 40 = 1040 by 0 + 80. The position
// then moves the pivot from its anchor point: the top edge's pivot lies at (540, 2340 - 100), and
// the rect reaches 150 to its left and 50 down, to (390, 2190).
INSTANTIATE_TEST_SUITE_P(
    Places, RectTransformPlaceTest,
    ::testing::Values(
        PlaceCase{"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {440, 1120, 200, 100}},
        PlaceCase{"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 1080, 2340}},
        PlaceCase{"top edge", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 50}}, {390, 2190, 300, 50}},
        PlaceCase{"bottom-left", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100}}, {10, 20, 100, 100}},
        PlaceCase{"wide band", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 80}}, {20, 1130, 1040, 80}},
        PlaceCase{"right pivot", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}}, {1020, 10, 50, 50}},
        PlaceCase{"stretched, off centre pivot", {{0, 0}, {1, 1}, {0, 0}, {5, 0}, {-10, 0}}, {5, 0, 1070, 2340}}),
    [](const ::testing::TestParamInfo<PlaceCase>& p) {
        // Test names may hold letters, digits and underscores, so "top edge" becomes "top_edge".
        // Two labels that differ just in their punctuation would give the same name, which
        // GoogleTest rejects.
        std::string n = p.param.what;
        // The cast below is needed because isalnum is undefined for a negative char.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(RectTransformTest, TheScaleFactorScalesCanvasUnitsToPixels) {
    world->SetScreenSize(1080, 1920);
    const float s = 1920.0f / 2340.0f;
    GameObject* top = MakeRect("Top", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 50}});
    // The pivot is on the top edge, 100 units below the top of the screen, so the bottom edge is
    // 150 units down: 1920 - 150 * s, about 1797 pixels.
    EXPECT_TRUE(RectNear(RT(top).screenRect(), {540 - 150 * s, 1920 - 150 * s, 300 * s, 50 * s}, 1e-2f));
    // The own rect is measured from the pivot, here the middle of the top edge, so y runs from -50
    // to 0.
    EXPECT_TRUE(RectNear(RT(top).rect(), {-150, -50, 300, 50}, 1e-4f)) << "the own rect stays in canvas units";

    GameObject* corner = MakeRect("Corner", canvas, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100}});
    EXPECT_TRUE(RectNear(RT(corner).canvasRect(), {10, 20, 100, 100}, 1e-3f));
    EXPECT_TRUE(RectNear(RT(corner).screenRect(), {10 * s, 20 * s, 100 * s, 100 * s}, 1e-3f));
    EXPECT_NEAR(RT(corner).pixelScale().x, s, 1e-5f);
}

TEST_F(RectTransformTest, AnElementKeepsItsAnchoredPlaceWhenTheScreenChanges) {
    GameObject* top = MakeRect("Top", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 50}});
    EXPECT_NEAR(RT(top).screenRect().YMax(), 2240, 1e-3f);
    world->SetScreenSize(1080, 1920);
    const float s = 1920.0f / 2340.0f;
    EXPECT_NEAR(RT(top).screenRect().YMax(), 1920 - 100 * s, 1e-2f) << "still 100 units below the top";
    EXPECT_NEAR(RT(top).anchoredPosition().y, -100, 1e-4f);
}

TEST_F(RectTransformTest, NestedRectsFollowTheirParentsRectAndScale) {
    GameObject* panel = MakeRect("Panel", canvas, Centered({400, 400}));
    // Stretched with a delta of -20, the inner rect lies 10 units inside each edge of the panel.
    GameObject* inner = MakeRect("Inner", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    GameObject* badge = MakeRect("Badge", inner, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    EXPECT_TRUE(RectNear(RT(panel).screenRect(), {340, 970, 400, 400}, 1e-3f));
    EXPECT_TRUE(RectNear(RT(inner).screenRect(), {350, 980, 380, 380}, 1e-3f));
    // The badge hangs by its top-right corner from that of the inner rect, (730, 1360), and is 10
    // units in size.
    EXPECT_TRUE(RectNear(RT(badge).screenRect(), {720, 1350, 10, 10}, 1e-3f));

    panel->transform().SetLocalScale({2, 2, 1});
    // The inner rect reaches 190 units from the panel's centre, which is 380 at double scale: 540
    // - 380 = 160 and 1170 - 380 = 790.
    EXPECT_TRUE(RectNear(RT(inner).screenRect(), {160, 790, 760, 760}, 1e-3f)) << "scaled about the panel's pivot";
    EXPECT_TRUE(RectNear(RT(badge).screenRect(), {900, 1530, 20, 20}, 1e-3f));

    panel->transform().SetLocalScale({1, 1, 1});
    RT(panel).SetSizeDelta({600, 400});
    // The panel grows about its centre, 100 units to each side, and the right edge takes the badge
    // along from 720 to 820.
    EXPECT_TRUE(RectNear(RT(badge).screenRect(), {820, 1350, 10, 10}, 1e-3f)) << "the badge stays in the grown corner";
}

TEST_F(RectTransformTest, RotationTurnsTheCornersOnScreen) {
    GameObject* bar = MakeRect("Bar", canvas, Centered({200, 100}));
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    // screenRect is the upright box around the turned corners, so 200 x 100 becomes 100 x 200
    // about the same centre.
    EXPECT_TRUE(RectNear(RT(bar).screenRect(), {490, 1070, 100, 200}, 1e-3f));
    Vector3 corners[4];
    // The call fills four corners, starting with the bottom-left of the unturned rect; that corner
    // stays first wherever the rotation takes it.
    RT(bar).GetWorldCorners(corners);
    // The bottom-left corner (-100, -50) turns a quarter counter-clockwise to (50, -100).
    EXPECT_NEAR(corners[0].x, 540 + 50, 1e-3f);
    EXPECT_NEAR(corners[0].y, 1170 - 100, 1e-3f);
}

TEST_F(RectTransformTest, ALocalPositionWrittenToTheTransformMovesTheAnchoredPosition) {
    GameObject* g = MakeRect("G", canvas, {{0, 1}, {0, 1}, {0, 1}, {30, -40}, {100, 100}});
    const Vector3 local = g->transform().localPosition();
    EXPECT_NEAR(local.x, -540 + 30, 1e-3f) << "local positions are relative to the parent's pivot";
    // Both positions describe the same place, so adding 50 to the local x has to take the anchored
    // x from 30 to 80.
    g->transform().SetLocalPosition({local.x + 50, local.y, 7});
    EXPECT_NEAR(RT(g).anchoredPosition().x, 80, 1e-3f);
    EXPECT_NEAR(RT(g).anchoredPosition().y, -40, 1e-3f);
    EXPECT_EQ(g->transform().localPosition().z, 7) << "z is left alone";

    RT(g).SetAnchoredPositionY(-100);
    // The anchor is at the top of the canvas, 1170 above its pivot. Setting y alone must keep the
    // x that was written through the transform.
    EXPECT_NEAR(g->transform().localPosition().y, 1170 - 100, 1e-3f);
    EXPECT_NEAR(g->transform().localPosition().x, -540 + 80, 1e-3f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlace) {
    GameObject* left = MakeRect("Left", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    GameObject* g = MakeRect("G", canvas, Centered({50, 50}));
    const Rect before = RT(g).screenRect();
    g->SetParent(left, true);
    EXPECT_TRUE(RectNear(RT(g).screenRect(), {before.x, before.y, before.width, before.height}, 1e-3f));
    // The object's centre is at x 540 and its anchor, the middle of the new parent, at 100. The
    // anchored position takes up the difference, while the place on screen stays.
    EXPECT_NEAR(RT(g).anchoredPosition().x, 540 - 100, 1e-3f);
}

TEST_F(RectTransformTest, ACopyKeepsItsAnchoredPositionUnderAnotherParent) {
    // The template gets its position with no parent around it, so the copy has to carry the
    // anchored position over. A local position kept as it was would ignore the strip's width.
    GameObject* templ = GameObject::CreateTemplate("Sign");
    auto* trt = templ->AddComponent<RectTransform>();
    trt->SetAnchors({0, 0.5f}, {0, 0.5f});
    trt->SetSizeDelta({40, 40});
    trt->SetAnchoredPosition({25, 0});

    GameObject* strip = MakeRect("Strip", canvas, Centered({600, 100}));
    GameObject* copy = world->Instantiate(*templ, strip);
    EXPECT_NEAR(RT(copy).anchoredPosition().x, 25, 1e-3f);
    // The strip's left edge is at 540 - 300 = 240. The copy's centre lies 25 to the right of it,
    // and half its width is 20.
    EXPECT_TRUE(RectNear(RT(copy).screenRect(), {240 + 25 - 20, 1150, 40, 40}, 1e-3f));
    RT(copy).SetAnchoredPositionX(300);
    EXPECT_NEAR(RT(copy).screenRect().Center().x, 240 + 300, 1e-3f);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndOffsets) {
    GameObject* panel = MakeRect("Panel", canvas, Centered({400, 200}));
    GameObject* band = MakeRect("Band", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    RT(band).SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(RT(band).rect().width, 300, 1e-4f);
    // The anchors span the panel's 400 units, so a width of 300 needs a delta of 300 - 400.
    EXPECT_NEAR(RT(band).sizeDelta().x, -100, 1e-4f);
    EXPECT_NEAR(RT(band).rect().height, 200, 1e-4f);

    RT(band).SetOffsetMin({10, 20});
    RT(band).SetOffsetMax({-30, -40});
    // The offsets are measured from the panel's corners, (340, 1070) and (740, 1270), and setting
    // the second must not disturb the first. The result is 360 x 140 units in size.
    EXPECT_TRUE(RectNear(RT(band).screenRect(), {340 + 10, 1070 + 20, 400 - 40, 200 - 60}, 1e-3f));
    EXPECT_NEAR(RT(band).offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(RT(band).offsetMax().y, -40, 1e-4f);
}

TEST_F(RectTransformTest, TheCanvasRectIsTheScreenWithOrWithoutARectTransformOnTheCanvas) {
    EXPECT_TRUE(RectNear(RT(canvas).screenRect(), {0, 0, 1080, 2340}, 1e-3f));

    GameObject* bare = GameObject::Create("BareCanvas");
    bare->AddComponent<Canvas>();
    GameObject* full = MakeRect("Full", bare, Stretch());
    world->SetScreenSize(720, 1280);
    EXPECT_TRUE(RectNear(RT(full).screenRect(), {0, 0, 720, 1280}, 1e-3f));
    // This canvas has a RectTransform of its own and a scale other than 1 now, yet in pixels it
    // still has to cover the screen exactly.
    EXPECT_TRUE(RectNear(RT(canvas).screenRect(), {0, 0, 720, 1280}, 1e-2f));
}

TEST_F(RectTransformTest, ARectOutsideAnyCanvasHasAnEmptyParent) {
    GameObject* loose = GameObject::Create("Loose");
    auto* rt = loose->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({10, 20});
    // The anchors span an empty parent and add nothing, so the size is the delta itself, centred
    // on the pivot.
    EXPECT_TRUE(RectNear(rt->rect(), {-5, -10, 10, 20}, 1e-5f));
    EXPECT_EQ(rt->canvas(), nullptr);
}

// A rect keeps what it looked up on its object and its parent; every change
// of the parent or of either object's components must be seen at the next read.
TEST_F(RectTransformTest, LookUpsFollowTheParentAndTheComponentsOfBoth) {
    GameObject* holder = GameObject::Create("Holder", canvas);
    GameObject* g = MakeRect("G", holder, Stretch());
    // The rect is read anew at each call, so each check below sees the state right after the
    // change before it.
    auto width = [&] { return RT(g).rect().width; };
    EXPECT_NEAR(width(), 0, 1e-4f) << "a parent with neither rect nor canvas gives an empty parent rect";

    auto* holderRect = holder->AddComponent<RectTransform>();
    holderRect->SetSizeDelta({300, 100});
    EXPECT_NEAR(width(), 300, 1e-4f) << "a rect added to the parent";

    GameObject* other = MakeRect("Other", canvas, Centered({500, 50}));
    // With false the anchored settings are kept instead of the world place, so the stretched rect
    // takes on the width of its new parent.
    g->SetParent(other, false);
    EXPECT_NEAR(width(), 500, 1e-4f) << "a new parent";
    g->SetParent(holder, false);
    EXPECT_NEAR(width(), 300, 1e-4f) << "back to the first";

    // The component is gone as soon as this returns; a rect that still held on to it would read
    // freed memory.
    world->DestroyImmediate(holderRect);
    EXPECT_NEAR(width(), 0, 1e-4f) << "the parent's rect destroyed";

    holder->AddComponent<Canvas>();
    world->SetScreenSize(720, 1280);
    EXPECT_NEAR(width(), 720, 1e-3f)
        << "a canvas (below the first, so laid out as a plain element) added to the parent";

    g->AddComponent<Canvas>();
    // Without a parent the object's own canvas becomes the root, and the rect is then the screen,
    // whatever its anchors say.
    g->SetParent(nullptr, false);
    EXPECT_TRUE(RectNear(RT(g).screenRect(), {0, 0, 720, 1280}, 1e-3f)) << "its own root canvas drives it";

    auto* scaler = g->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;
    EXPECT_NEAR(width(), 360, 1e-3f) << "a scaler added to the canvas";
    GameObject* copy = world->Instantiate(*g);
    // 720 / 4 = 180. A copy that still looked at the original's scaler would give 360, and this
    // write would then leave the copy's width unchanged.
    copy->GetComponent<CanvasScaler>()->scaleFactor = 4;
    EXPECT_NEAR(RT(copy).rect().width, 180, 1e-3f) << "the copy's canvas uses the copy's scaler";
    EXPECT_NEAR(width(), 360, 1e-3f) << "and the original its own";
    // Copies from an object that is itself a copy and has already been laid out, so what it looked
    // up must not be passed on: 720 / 8 = 90.
    GameObject* copyOfCopy = world->Instantiate(*copy);
    copyOfCopy->GetComponent<CanvasScaler>()->scaleFactor = 8;
    EXPECT_NEAR(RT(copyOfCopy).rect().width, 90, 1e-3f) << "a copy of a copy, too";
    world->DestroyImmediate(scaler);
    EXPECT_NEAR(width(), 720, 1e-3f) << "the scaler destroyed";
    // None of the steps above may have reported an error.
    EXPECT_TRUE(errors.empty());
}

} // namespace
