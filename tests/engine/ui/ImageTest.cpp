/*
 * Checks the rectangle arithmetic of Image: the part of a rect that a linear fill leaves, the
 * range of the fill amount, and the fitting of a sprite that keeps its aspect. The images need no
 * world or canvas, because the functions under test get the rect as an argument.
 */
#include <gtest/gtest.h>
#include <limits>
#include "support/CanvasFixture.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// The expected value is what remains of the rect {10, 20, 100, 50}. Origin 0 keeps the side with
// the lower coordinate, origin 1 the opposite one.
struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    Rect expected;
};

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, LinearFillsCutFromTheirOrigin) {
    const FillCase& c = GetParam();
    Image image;
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.SetFillAmount(c.amount);
    EXPECT_EQ(image.FilledRect({10, 20, 100, 50}), c.expected);
}

using M = Image::FillMethod;
// A quarter from origin 1 is 25 wide and ends at the right edge, so it starts at 10 + 100 - 25 =
// 85. An amount of 2 counts as 1, and a radial fill leaves the rect whole.
INSTANTIATE_TEST_SUITE_P(Fills, ImageFillTest,
                         ::testing::Values(FillCase{M::Horizontal, 0, 0.25f, {10, 20, 25, 50}},
                                           FillCase{M::Horizontal, 1, 0.25f, {85, 20, 25, 50}},
                                           FillCase{M::Vertical, 0, 0.5f, {10, 20, 100, 25}},
                                           FillCase{M::Vertical, 1, 0.5f, {10, 45, 100, 25}},
                                           FillCase{M::Horizontal, 0, 2.0f, {10, 20, 100, 50}},
                                           FillCase{M::Radial360, 0, 0.3f, {10, 20, 100, 50}}));

TEST(ImageTest, FillAmountStaysWithinZeroToOne) {
    Image image;
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.SetFillAmount(0.75f);
    EXPECT_EQ(image.fillAmount(), 0.75f);
    image.type = Image::Type::Simple;
    // The fill amount is still 0.75 here, so the full rect comes from the type alone.
    EXPECT_EQ(image.FilledRect({0, 0, 8, 8}), Rect(0, 0, 8, 8)) << "a simple image ignores its fill";
}

TEST(ImageTest, PreserveAspectCentresTheSpriteInTheRect) {
    Image image;
    EXPECT_EQ(image.AspectRect({0, 0, 200, 100}, 1), Rect(0, 0, 200, 100)) << "off: stretched";
    image.preserveAspect = true;
    // The aspect is width over height. Aspect 1 in 200 x 100 is limited by the height, leaving 100
    // units to split into 50 on each side; aspect 2 in 100 x 200 is limited by the width, leaving
    // 75 below and above.
    EXPECT_EQ(image.AspectRect({0, 0, 200, 100}, 1), Rect(50, 0, 100, 100));
    EXPECT_EQ(image.AspectRect({0, 0, 100, 200}, 2), Rect(0, 75, 100, 50));
    EXPECT_EQ(image.AspectRect({0, 0, 100, 200}, 0), Rect(0, 0, 100, 200)) << "no sprite aspect: the rect";
}

} // namespace
