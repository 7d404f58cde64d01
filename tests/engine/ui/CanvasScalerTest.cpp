/*
 * Checks the scale factor that CanvasScaler computes from a screen size, and the canvas size that
 * follows from it. The first tests call ScaleFactorFor on a scaler that stands alone, with the
 * screen passed as arguments. The later ones use a canvas in the fixture's world and change the
 * screen there, to see that the canvas keeps up.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "support/CanvasFixture.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;

namespace {

// Screen width and height are in pixels. The expected factors rest on a default reference
// resolution of 1080 x 2340.
struct ScaleCase {
    float width, height, match, expected;
};

class CanvasScalerCases : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerCases, BlendsWidthAndHeightRatiosInLogSpace) {
    const ScaleCase c = GetParam();
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.width, c.height), c.expected, 1e-5f);
}

// At 1080 x 1920 the width ratio is 1 and the height ratio 1920 / 2340, about 0.82. Match 0 takes
// the first, match 1 the second, and 0.5 the square root of their product, about 0.906. At 540 x
// 1170 both ratios are 0.5, so the match makes no difference.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerCases,
                         ::testing::Values(ScaleCase{1080, 2340, 0, 1}, ScaleCase{1080, 2340, 1, 1},
                                           ScaleCase{1080, 2340, 0.5f, 1}, ScaleCase{1080, 1920, 0, 1},
                                           ScaleCase{1080, 1920, 1, 1920.0f / 2340.0f},
                                           ScaleCase{1080, 1920, 0.5f, std::sqrt(1920.0f / 2340.0f)},
                                           // Twice as wide at the same height: the half match is the geometric mean.
                                           ScaleCase{2160, 2340, 0.5f, std::sqrt(2.0f)},
                                           ScaleCase{540, 1170, 0.25f, 0.5f},
                                           // A match outside 0..1 is clamped.
                                           ScaleCase{1080, 1920, 7, 1920.0f / 2340.0f}, ScaleCase{1080, 1920, -3, 1}));

TEST(CanvasScalerTest, DegenerateScreensAndSettingsGiveOne) {
    CanvasScaler scaler;
    EXPECT_EQ(scaler.ScaleFactorFor(0, 1920), 1.0f);
    EXPECT_EQ(scaler.ScaleFactorFor(1080, -5), 1.0f);
    scaler.matchWidthOrHeight = std::numeric_limits<float>::quiet_NaN();
    // The width ratio here is 1080 / 1080 = 1. A NaN let through would fail the check, since it
    // equals nothing.
    EXPECT_EQ(scaler.ScaleFactorFor(1080, 1920), 1.0f) << "a NaN match counts as matching the width";
    // A reference side of zero leaves no ratio to compute, so the factor falls back to 1.
    scaler.referenceResolution = {0, 2340};
    EXPECT_EQ(scaler.ScaleFactorFor(1080, 1920), 1.0f);
}

TEST(CanvasScalerTest, ConstantPixelSizeUsesItsOwnFactor) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    EXPECT_EQ(scaler.ScaleFactorFor(1080, 1920), 2.0f);
    // The canvas size is the screen divided by this factor, so a zero must not come through.
    scaler.scaleFactor = 0;
    EXPECT_EQ(scaler.ScaleFactorFor(1080, 1920), 1.0f);
}

class CanvasSizeTest : public CanvasFixture {};

TEST_F(CanvasSizeTest, CanvasSizeIsTheScreenOverTheScaleFactorAndFollowsTheScreen) {
    // This canvas matches the height, which the factor 1920 / 2340 below shows.
    GameObject* g = MakeCanvas("Canvas", 0, 1);
    Canvas& canvas = *g->GetComponent<Canvas>();
    EXPECT_NEAR(canvas.size().x, 1080, 1e-3f);
    EXPECT_NEAR(canvas.size().y, 2340, 1e-3f);

    world->SetScreenSize(1080, 1920);
    EXPECT_NEAR(canvas.scaleFactor(), 1920.0f / 2340.0f, 1e-5f);
    EXPECT_NEAR(canvas.size().y, 2340, 1e-2f) << "matching the height keeps the reference height";
    // 1080 pixels at a factor of about 0.82 make 1316.25 units.
    EXPECT_NEAR(canvas.size().x, 1080 * 2340.0f / 1920.0f, 1e-2f);

    // A plain field is written here, with no call that tells the canvas; the next read of the size
    // has to reflect it anyway.
    g->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    EXPECT_NEAR(canvas.size().x, 1080, 1e-3f) << "matching the width keeps the reference width";
    EXPECT_NEAR(canvas.size().y, 1920, 1e-3f);
}

TEST_F(CanvasSizeTest, ACanvasWithoutScalerCountsPixels) {
    GameObject* g = GameObject::Create("Bare");
    auto* canvas = g->AddComponent<Canvas>();
    world->SetScreenSize(800, 600);
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    // With a factor of 1, one canvas unit is one pixel.
    EXPECT_EQ(canvas->size(), Vector2(800, 600));
}

} // namespace
