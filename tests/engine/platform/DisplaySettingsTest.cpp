/*
 * Checks that an accepted resolution request is stored and raises the generation by one, while a
 * refused one leaves both untouched.
 */
#include "engine/platform/DisplaySettings.h"
#include <gtest/gtest.h>

using engine::DisplaySettings;

TEST(DisplaySettings, RecordsAcceptedRequestsAndRefusesImpossibleSizes) {
    DisplaySettings display;
    EXPECT_FALSE(display.Requested());
    ASSERT_TRUE(display.SetResolution(886, 1920, true, 60));
    EXPECT_EQ(display.Generation(), 1u);
    // A zero or negative side is refused, and so is a width of 20000.
    for (auto [w, h] : {std::pair{0, 1920}, {886, 0}, {-1, 5}, {20000, 100}})
        EXPECT_FALSE(display.SetResolution(w, h, false, 30)) << w << " x " << h;
    EXPECT_EQ(display.Generation(), 1u);
    EXPECT_EQ(display.Requested()->width, 886);
    EXPECT_EQ(display.Requested()->height, 1920);
    EXPECT_TRUE(display.Requested()->fullScreen);
    EXPECT_EQ(display.Requested()->preferredRefreshRate, 60);
    // A negative refresh rate does not refuse the request; it is stored as 0.
    ASSERT_TRUE(display.SetResolution(1080, 2340, false, -5));
    EXPECT_EQ(display.Requested()->preferredRefreshRate, 0);
    EXPECT_EQ(display.Generation(), 2u);
}
