/*
 * Drives a UISwipeController with pushed pointer events and checks the content's y frame by frame.
 * An event takes effect in the next Frames call, so each test pushes, runs a frame and then reads.
 * In the expected numbers a frame first applies the drag or the coasting speed, and then pulls
 * content outside its limits half of the way back.
 */
#include <gtest/gtest.h>
#include "support/CanvasFixture.h"
#include "engine/input/InputEvent.h"
#include "framework/ui/UISwipeController.h"

using namespace engine;
using Frameworks::UI::Utils::UISwipeController;

namespace {

// The button area covers the lower half of the 1080 x 2340 screen; the
// content starts at local y 100.
class UISwipeControllerTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* area = MakeRect("Area", canvas, {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        GameObject* content = MakeRect("Content", canvas, Centered({100, 100}, {0, 100}));
        swipe = GameObject::Create("Swipe")->AddComponent<UISwipeController>();
        swipe->buttonArea = area->GetComponent<RectTransform>();
        swipe->contentHolder = content->GetComponent<RectTransform>();
        // After this first frame startPosition and screenHeight hold the content's place and the
        // screen height, so the tests start from known values.
        Frames(1);
    }
    void Push(InputEvent::Type type, float x, float y) { world->PushEvent(InputEvent{0, type, x, y, {}}); }

    UISwipeController* swipe = nullptr;
};

TEST_F(UISwipeControllerTest, DraggingMovesTheContentByTheScreenFraction) {
    EXPECT_EQ(swipe->startPosition, (Vector2{0, 100}));
    EXPECT_EQ(swipe->screenHeight, 2340);
    Push(InputEvent::Type::Down, 540, 500);
    Frames(1);
    EXPECT_TRUE(swipe->isDragging);
    // 234 of 2340 pixels is a tenth of the screen, which moves the content 200 units, from 100 to
    // 300.
    Push(InputEvent::Type::Move, 540, 500 + 234);
    Frames(1);
    EXPECT_NEAR(swipe->y(), 100 + 200, 1e-3) << "a tenth of the screen height is 200 units";
    EXPECT_GT(swipe->velocity.y, 0);
}

TEST_F(UISwipeControllerTest, APressOutsideTheAreaStartsNoDrag) {
    // The area ends at y 1170, so a press at 2000 is outside it. The later move must not start a
    // drag either.
    Push(InputEvent::Type::Down, 540, 2000);
    Frames(1);
    Push(InputEvent::Type::Move, 540, 1500);
    Frames(1);
    EXPECT_FALSE(swipe->isDragging);
    EXPECT_FLOAT_EQ(swipe->y(), 100);
}

TEST_F(UISwipeControllerTest, ContentPulledBelowZeroSpringsBackHalvingEachFrame) {
    Push(InputEvent::Type::Down, 540, 1000);
    Frames(1);
    Push(InputEvent::Type::Move, 540, 1000 - 234 * 2); // target 100 - 400 = -300
    Frames(1);
    EXPECT_NEAR(swipe->y(), -150, 1e-3) << "the limit acts after the drag in the same frame";
    // The pointer stays where it was, so the drag sets -300 again and the limit halves it to -150
    // again.
    Frames(1);
    EXPECT_NEAR(swipe->y(), -150, 1e-3) << "while held, the drag pulls it back out each frame";
    // Once released, nothing pulls the content out, so each frame halves what is left: -150, -75,
    // -37.5.
    Push(InputEvent::Type::Up, 540, 1000 - 234 * 2);
    Frames(1);
    EXPECT_NEAR(swipe->y(), -75, 1e-3);
    EXPECT_EQ(swipe->velocity.y, 0);
    Frames(1);
    EXPECT_NEAR(swipe->y(), -37.5f, 1e-3);
}

TEST_F(UISwipeControllerTest, AFlingPastTheTopStopsAtOnceAndSpringsBack) {
    swipe->maximumY = 150;
    // The speed is set directly, with no drag before it. The next frame moves by the full 80 units
    // and then clears the speed, because the content passed maximumY.
    swipe->velocity = {0, 80};
    Frames(1); // 100 + 80 = 180, half way back to 150
    EXPECT_NEAR(swipe->y(), 165, 1e-3);
    EXPECT_EQ(swipe->velocity.y, 0);
    Frames(1);
    EXPECT_NEAR(swipe->y(), 157.5f, 1e-3);
}

TEST_F(UISwipeControllerTest, CoastingDecaysPerFrameAndStopsBelowTheMinimum) {
    swipe->velocity = {0, 10};
    Frames(1);
    EXPECT_NEAR(swipe->y(), 110, 1e-4);
    // A frame moves by the current speed first and then keeps nine tenths of it: y goes from 100
    // to 110 and the speed from 10 to 9.
    EXPECT_NEAR(swipe->velocity.y, 9, 1e-4);
    swipe->velocity = {0, 0.009f};
    Frames(1);
    EXPECT_NEAR(swipe->y(), 110, 1e-4) << "a speed below 0.01 is dropped";
}

TEST_F(UISwipeControllerTest, DisabledItNeitherDragsNorCoastsNorSpringsBack) {
    swipe->SetSwipeEnabled(false);
    // The state would cause movement in all three ways if swiping were on: y is below zero, a
    // speed is set, and the press at y 500 is inside the area.
    swipe->SetY(-50);
    swipe->velocity = {0, 10};
    Push(InputEvent::Type::Down, 540, 500);
    Frames(1);
    Push(InputEvent::Type::Move, 540, 900);
    Frames(2);
    EXPECT_FALSE(swipe->isDragging);
    EXPECT_FLOAT_EQ(swipe->y(), -50);
}

TEST_F(UISwipeControllerTest, ResetReturnsToTheStartAtTheNextTweenStep) {
    swipe->SetY(700);
    swipe->Reset();
    EXPECT_EQ(swipe->target, (Vector2{0, 100}));
    EXPECT_FLOAT_EQ(swipe->y(), 700) << "a zero-length animation lands at the next step";
    Frames(1);
    EXPECT_FLOAT_EQ(swipe->y(), 100);
}

} // namespace
