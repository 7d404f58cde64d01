/*
 * Sends a press, a move and a release to a SwipeListener and counts its left and right callbacks.
 * The direction comes from comparing the release with the press, and the dead bands are tested
 * against the release alone.
 */
#include <gtest/gtest.h>
#include <string>
#include "support/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "framework/ui/SwipeListener.h"

using namespace engine;
using Frameworks::UI::Utils::SwipeListener;

namespace {

struct SwipeCase {
    // Becomes part of the test's name, so gtest needs it unique and made of letters, digits or
    // underscores.
    const char* name;
    // Screen pixels, with y growing upwards.
    Vector2 from, to;
    int left, right;
};

// Screen 1080 x 2340 with dead bands of a fifth at the top (y > 1872) and a
// tenth at the bottom (y < 234).
class SwipeListenerTest : public WorldFixture, public ::testing::WithParamInterface<SwipeCase> {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        listener = GameObject::Create("Swipe")->AddComponent<SwipeListener>();
        // x is the top band's share of the height and y the bottom one's: 2340 - 0.2 * 2340 = 1872
        // and 0.1 * 2340 = 234.
        listener->deadzoneRatio = {0.2f, 0.1f};
        listener->OnSwipeLeft.Add([this] { ++left; });
        listener->OnSwipeRight.Add([this] { ++right; });
    }
    void Push(InputEvent::Type type, Vector2 p) { world->PushEvent(InputEvent{0, type, p.x, p.y, {}}); }

    SwipeListener* listener = nullptr;
    int left = 0, right = 0;
};

// Each event gets its own frame, so the listener handles the press before it sees the release.
TEST_P(SwipeListenerTest, AReleaseFarEnoughSidewaysOutsideTheBandsIsASwipe) {
    const SwipeCase& c = GetParam();
    Push(InputEvent::Type::Down, c.from);
    Frames(1);
    Push(InputEvent::Type::Move, c.to);
    Frames(1);
    Push(InputEvent::Type::Up, c.to);
    Frames(1);
    EXPECT_EQ(listener->start, c.from);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
}

// A swipe needs more than 30 pixels sideways: 600 to 569 is 31 and counts, 600 to 570 does not.
// Releases exactly on a band's edge still count, and so does a press inside a band. Vertical
// travel has no limit: 1500 pixels up with 100 to the left is a left swipe.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeListenerTest,
                         ::testing::Values(SwipeCase{"Left31", {600, 1000}, {569, 1000}, 1, 0},
                                           SwipeCase{"Right31", {600, 1000}, {631, 1000}, 0, 1},
                                           SwipeCase{"Exactly30IsNoSwipe", {600, 1000}, {570, 1000}, 0, 0},
                                           SwipeCase{"Exactly30RightIsNoSwipe", {600, 1000}, {630, 1000}, 0, 0},
                                           SwipeCase{"ReleaseInTopBand", {600, 1000}, {300, 1873}, 0, 0},
                                           SwipeCase{"ReleaseOnTopBandEdge", {600, 1000}, {300, 1872}, 1, 0},
                                           SwipeCase{"ReleaseInBottomBand", {600, 1000}, {900, 233}, 0, 0},
                                           SwipeCase{"ReleaseOnBottomBandEdge", {600, 1000}, {900, 234}, 0, 1},
                                           SwipeCase{"PressInBandReleaseOutside", {600, 2300}, {300, 1000}, 1, 0},
                                           SwipeCase{"VerticalMoveIsNotLimited", {600, 300}, {500, 1800}, 1, 0}),
                         [](const ::testing::TestParamInfo<SwipeCase>& p) { return std::string(p.param.name); });

} // namespace
