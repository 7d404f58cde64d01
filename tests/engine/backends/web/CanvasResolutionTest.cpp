#include "engine/backends/web/CanvasResolution.h"
#include <gtest/gtest.h>
#include <limits>

using engine::CanvasResolution;
using Size = CanvasResolution::Size;

namespace {

TEST(CanvasResolutionTest, NativeSizeIsTheCssSizeTimesTheCappedPixelRatio) {
    struct Case {
        double width, height, ratio;
        Size expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {390, 844, 3, {1170, 2532}}, // a phone
        {390, 844, 4, {1170, 2532}}, // denser than the cap: drawn at the cap
        {800, 600, 1, {800, 600}}, // a desktop
        {412.5, 915, 2.625, {1083, 2402}}, {390, 844, 0, {390, 844}}, // no ratio known: one pixel a CSS pixel
        {390, 844, nan, {390, 844}},       {0, 0, 2, {1, 1}}, // a canvas not laid out yet still has a buffer
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanvasResolution::Native(c.width, c.height, c.ratio), c.expected)
            << c.width << " x " << c.height << " at " << c.ratio;
    }
}

} // namespace
