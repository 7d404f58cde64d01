/*
 * Sets screen sizes and checks which side CanvasRatioMatcher makes the scaler match. The component
 * rewrites matchWidthOrHeight as frames run, so each check sets the size, runs one frame and then
 * reads the scaler.
 */
#include "framework/ui/CanvasRatioMatcher.h"
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::UI::Utils::CanvasRatioMatcher;

namespace {

class CanvasRatioMatcherTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameObject* g = GameObject::Create("Canvas");
        scaler = g->AddComponent<CanvasScaler>();
        // The scaler is assigned by hand; the matcher writes to whatever canvasScaler points at.
        g->AddComponent<CanvasRatioMatcher>()->canvasScaler = scaler;
    }
    CanvasScaler* scaler = nullptr;
};

struct RatioCase {
    int width;
    int height;
    // 1 matches the height and 0 the width. In the test of screens without area it is the
    // untouched starting value instead.
    float match;
};

// The limit is width / height = 0.5625, inclusive. 1080 x 1921 gives about 0.5622 and already
// matches the width, while 1536 x 2048 gives 0.75 and matches the height.
TEST_F(CanvasRatioMatcherTest, MatchesHeightFromNineBySixteenAndWidthWhenNarrower) {
    const RatioCase cases[] = {
        {1080, 1920, 1}, // exactly 9:16
        {1440, 2560, 1}, // 9:16 at another size
        {1080, 2340, 0}, // the reference canvas is narrower
        {1080, 1921, 0}, // a pixel narrower than 9:16
        {1125, 2436, 0}, {1536, 2048, 1}, // 3:4
        {1920, 1080, 1}, // landscape
    };
    for (const RatioCase& c : cases) {
        // Neither possible result is 0.5, so a frame that wrote nothing would fail instead of
        // passing on the previous case's value.
        scaler->matchWidthOrHeight = 0.5f;
        world->SetScreenSize(c.width, c.height);
        Frames(1);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << " x " << c.height;
        EXPECT_EQ(CanvasRatioMatcher::MatchFor(c.width, c.height), c.match) << c.width << " x " << c.height;
    }
}

TEST_F(CanvasRatioMatcherTest, FollowsTheScreenFrameByFrame) {
    world->SetScreenSize(1080, 1920);
    Frames(1);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    world->SetScreenSize(1080, 2340);
    Frames(1);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);
}

// A height of 0 allows no ratio, and a width of 0 would otherwise count as very narrow and write
// 0. The starting 0.3 must survive in all three cases.
TEST_F(CanvasRatioMatcherTest, AScreenWithoutAreaLeavesTheScalerAlone) {
    const RatioCase cases[] = {{0, 0, 0.3f}, {1080, 0, 0.3f}, {0, 1920, 0.3f}};
    for (const RatioCase& c : cases) {
        scaler->matchWidthOrHeight = 0.3f;
        world->SetScreenSize(c.width, c.height);
        Frames(1);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << " x " << c.height;
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
