/*
 * Checks which size a frame is drawn at, given the display settings and the drawable. A requested
 * resolution is only stored in the settings; Update picks it up, relates it to the drawable it is
 * given at that moment, and keeps that proportion when later drawables differ.
 */
#include <gtest/gtest.h>
#include "engine/platform/DisplaySettings.h"
#include "engine/render/FrameResolution.h"

using engine::DisplaySettings;
using engine::FrameResolution;

namespace {

struct Size {
    int width, height;
};

::testing::AssertionResult Frame(const FrameResolution& r, Size expected) {
    // On a mismatch the result carries both sizes, so a failure shows more than a false condition.
    if (r.width() == expected.width && r.height() == expected.height) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.width() << " x " << r.height() << ", not " << expected.width << " x "
                                         << expected.height;
}

} // namespace

TEST(FrameResolutionTest, TheDrawableUntilAResolutionIsAskedForThenThatOneAtEachSize) {
    DisplaySettings settings;
    FrameResolution frame;
    frame.Update(settings, 1080, 2340);
    EXPECT_TRUE(Frame(frame, {1080, 2340}));
    EXPECT_FALSE(frame.scaled());
    EXPECT_EQ(frame.refreshRate(), 0);

    ASSERT_TRUE(settings.SetResolution(886, 1920, true, 60));
    frame.Update(settings, 1080, 2340);
    EXPECT_TRUE(Frame(frame, {886, 1920}));
    EXPECT_TRUE(frame.scaled());
    EXPECT_EQ(frame.refreshRate(), 60);
    EXPECT_EQ(frame.requests(), 1u);

    struct Case {
        const char* what;
        Size drawable, frame;
    };
    // Each axis keeps its own fraction of the drawable: 886 / 1080 and 1920 / 2340. Half of 1080
    // therefore gives 443, and a width of 2160 gives 1772 while the height stays 1920.
    for (const Case& c : {Case{"the window halved keeps the fraction", {540, 1170}, {443, 960}},
                          Case{"widened only across", {2160, 2340}, {1772, 1920}},
                          Case{"back to the size it was asked against", {1080, 2340}, {886, 1920}},
                          Case{"a drawable of nothing counts as one pixel", {0, -5}, {1, 1}}}) {
        SCOPED_TRACE(c.what);
        frame.Update(settings, c.drawable.width, c.drawable.height);
        EXPECT_TRUE(Frame(frame, c.frame));
    }
    EXPECT_EQ(frame.requests(), 1u) << "the same request, carried over";
}

TEST(FrameResolutionTest, ANewRequestIsTakenAgainstTheDrawableOfItsMomentAndStaysWithinTheLimit) {
    DisplaySettings settings;
    FrameResolution frame;
    ASSERT_TRUE(settings.SetResolution(886, 1920, true, 60));
    frame.Update(settings, 540, 1170);
    EXPECT_TRUE(Frame(frame, {886, 1920})) << "larger than the window: drawn larger, scaled down";

    ASSERT_TRUE(settings.SetResolution(300, 600, false, 30));
    frame.Update(settings, 540, 1170);
    EXPECT_TRUE(Frame(frame, {300, 600}));
    EXPECT_EQ(frame.refreshRate(), 30);
    // The request was taken against 540 x 1170, so doubling the drawable doubles 300 x 600.
    frame.Update(settings, 1080, 2340);
    EXPECT_TRUE(Frame(frame, {600, 1200}));

    // The limit cuts each axis separately: 600 and 1200 both become 512, and the proportions are
    // not kept.
    frame.Update(settings, 1080, 2340, 512);
    EXPECT_TRUE(Frame(frame, {512, 512})) << "within what the driver can hold";

    DisplaySettings fresh;
    // The earlier request must not linger in the frame when the settings hold none.
    frame.Update(fresh, 1080, 2340);
    EXPECT_TRUE(Frame(frame, {1080, 2340})) << "settings without a request give the drawable back";
    EXPECT_EQ(frame.refreshRate(), 0);
}
