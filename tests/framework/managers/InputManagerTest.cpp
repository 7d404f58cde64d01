/*
 * Checks how pointer events become presses, releases, taps and movement of a cursor. Pushed events
 * take effect when the next frame runs; there the manager runs its callbacks and shifts the cursor
 * by the change in pointer position. The cursor is separate from the pointer: it starts at the
 * screen centre and keeps its place between presses. The callbacks added by the fixture share one
 * journal, and a test empties it with Take() to compare what ran, and in which order, since the
 * last look.
 */
#include "framework/managers/InputManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "support/WorldFixture.h"

using engine::InputEvent;
using engine::Vector2;
using Frameworks::Managers::InputManager;

namespace {

class InputManagerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        manager = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
        manager->OnPressed.Add([this] { journal.push_back("pressed"); });
        manager->OnReleased.Add([this] { journal.push_back("released"); });
        manager->OnTapped.Add([this] { journal.push_back("tapped"); });
        manager->OnUpdate.Add([this] { journal.push_back("update"); });
        Frames(1); // the manager's first frame, pointer up
        // The settling frame has already written an update entry, which would otherwise show up in
        // the first comparison of each test.
        journal.clear();
    }

    void Push(InputEvent::Type type, float x = 0, float y = 0) { PushPointer(type, x, y); }
    void Down(float x, float y) { Push(InputEvent::Type::Down, x, y); }
    void Move(float x, float y) { Push(InputEvent::Type::Move, x, y); }
    void Up() { Push(InputEvent::Type::Up); }
    // Moves the pointer and runs one frame.
    void DragTo(float x, float y) {
        Move(x, y);
        Frames(1);
    }
    // Swapping hands over the entries and leaves the journal empty, so each call returns only what
    // was written since the one before.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    // Half of a 1080 by 2340 screen, the size the fixture's world has unless a test changes it.
    static constexpr Vector2 CENTRE{540, 1170};
    InputManager* manager = nullptr;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(InputManagerTest, CreationSetsInstanceCentresTheCursorAndHidesItsCamera) {
    EXPECT_EQ(InputManager::Instance.Get(), manager);
    EXPECT_EQ(manager->ScreenPoint(), CENTRE);
    EXPECT_FALSE(manager->isPressed());
    auto* camera = manager->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->enabled());
    // The manager's camera only converts coordinates; being disabled, it must not be picked as the
    // main camera.
    EXPECT_EQ(engine::Camera::main(), nullptr);
    EXPECT_NEAR(manager->ViewportPoint().x, 0.5f, 1e-6f);
    EXPECT_NEAR(manager->ViewportPoint().y, 0.5f, 1e-6f);
    EXPECT_NEAR(manager->WorldPoint().x, 0, 1e-5f);
    EXPECT_NEAR(manager->WorldPoint().y, 0, 1e-5f);
    EXPECT_EQ(manager->joystickDistance(), 0);
}

TEST_F(InputManagerTest, CursorStartsAtTheCentreOfTheScreenSizeAtCreation) {
    // The size changes before the second manager is made, so its cursor starts at half of 800 by
    // 600. The fixture's own manager was centred for the earlier size.
    world->SetScreenSize(800, 600);
    auto* other = engine::GameObject::Create("Other")->AddComponent<InputManager>();
    EXPECT_EQ(other->ScreenPoint(), Vector2(400, 300));
    // The manager created last takes over Instance.
    EXPECT_EQ(InputManager::Instance.Get(), other);
}

TEST_F(InputManagerTest, CallbacksRunInOrderWithinTheirFrames) {
    Down(100, 100);
    Frames(1);
    EXPECT_TRUE(manager->isPressed());
    EXPECT_EQ(Take(), (Journal{"pressed", "update"}));
    Frames(2);
    EXPECT_EQ(Take(), (Journal{"update", "update"}));
    Up();
    Frames(1);
    EXPECT_FALSE(manager->isPressed());
    // A release reports itself first, then the tap if the press was short enough, and the update
    // closes the frame as it does in the others.
    EXPECT_EQ(Take(), (Journal{"released", "tapped", "update"}));
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"update"}));
}

TEST_F(InputManagerTest, TapNeedsAPressShorterThanTheAcceptDurationInGameTime) {
    struct Case {
        int heldFrames;
        float timeScale;
        bool tapped;
    };
    // At 60 frames per second the 11-frame hold is about 0.18 s and taps, while 13 frames, about
    // 0.22 s, do not, so the limit lies between them. At half speed 30 frames count as 0.25 s,
    // again too long.
    const Case cases[] = {
        {1, 1, true},
        {6, 1, true},
        {11, 1, true},
        {13, 1, false},
        {18, 1, false},
        // Game time: at half speed 18 frames are 0.15 s.
        {18, 0.5f, true},
        {30, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("held " + std::to_string(c.heldFrames) + " frames at time scale " + std::to_string(c.timeScale));
        engine::Time::SetTimeScale(c.timeScale);
        Down(300, 300);
        Frames(c.heldFrames);
        Up();
        Frames(1);
        // Taken after each case, so entries from one hold cannot be counted in the next.
        const Journal j = Take();
        ASSERT_GE(j.size(), 2u);
        EXPECT_EQ(j.front(), "pressed");
        // The release frame is the tail of the journal: three entries with a tap, two without. The
        // updates of the held frames come before it and vary with the length of the hold.
        const Journal releaseFrame(j.end() - (c.tapped ? 3 : 2), j.end());
        EXPECT_EQ(releaseFrame, c.tapped ? (Journal{"released", "tapped", "update"}) : (Journal{"released", "update"}));
        EXPECT_EQ(std::count(j.begin(), j.end(), "tapped"), c.tapped ? 1 : 0);
    }
}

TEST_F(InputManagerTest, DragMovesTheCursorByDeltasOnly) {
    Down(100, 100);
    Frames(1);
    // A press far from the cursor does not move it.
    EXPECT_EQ(manager->ScreenDiffer(), Vector2(0, 0));
    EXPECT_EQ(manager->ScreenPoint(), CENTRE);

    DragTo(130, 100);
    EXPECT_EQ(manager->ScreenDiffer(), Vector2(30, 0));
    EXPECT_EQ(manager->ScreenPoint(), CENTRE + Vector2(30, 0));
    DragTo(125, 90);
    EXPECT_EQ(manager->ScreenDiffer(), Vector2(-5, -10));
    Frames(1); // held, not moved
    EXPECT_EQ(manager->ScreenDiffer(), Vector2(0, 0));
    DragTo(155, 90);
    // The moves add up: 30 - 5 + 30 = 55 across and -10 down, although the pointer itself is at
    // (155, 90).
    EXPECT_EQ(manager->ScreenPoint(), CENTRE + Vector2(55, -10));

    // The release frame runs no drag update; the last held frame's delta stays.
    Move(400, 400);
    Up();
    Frames(1);
    EXPECT_EQ(manager->ScreenDiffer(), Vector2(30, 0));
    Frames(3);
    EXPECT_EQ(manager->ScreenDiffer(), Vector2(30, 0));
    EXPECT_EQ(manager->ScreenPoint(), CENTRE + Vector2(55, -10));

    // The next press starts from its own position.
    Down(900, 2000);
    Frames(1);
    EXPECT_EQ(manager->ScreenDiffer(), Vector2(0, 0));
    EXPECT_EQ(manager->ScreenPoint(), CENTRE + Vector2(55, -10));
}

TEST_F(InputManagerTest, ResetDuringAHoldEndsThePressSilently) {
    Down(200, 200);
    Frames(1);
    DragTo(260, 230);
    // Kept for comparison because Reset recentres the cursor but leaves the last delta, here (60,
    // 30), as it was.
    const Vector2 differ = manager->ScreenDiffer();
    Take();

    manager->Reset();
    EXPECT_FALSE(manager->isPressed());
    EXPECT_EQ(manager->ScreenPoint(), CENTRE);
    EXPECT_EQ(manager->ScreenDiffer(), differ);
    // Ending the press through Reset runs no callback, neither released nor tapped.
    EXPECT_TRUE(journal.empty());

    // Still held: a new press begins next frame, and its release may be a tap.
    Frames(1);
    EXPECT_TRUE(manager->isPressed());
    EXPECT_EQ(Take(), (Journal{"pressed", "update"}));
    EXPECT_EQ(manager->ScreenDiffer(), Vector2(0, 0));
    Frames(2);
    Up();
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"update", "update", "released", "tapped", "update"}));
}

TEST_F(InputManagerTest, ResetAfterALongHoldLeavesOnlyTheRemainingHoldForTheTap) {
    Down(200, 200);
    // 30 frames are 0.5 s, too long for a tap, so the tap below can only come from a press time
    // that started again after Reset.
    Frames(30);
    manager->Reset();
    Frames(5);
    Up();
    Frames(1);
    const Journal j = Take();
    // The second press is the one begun in the frame after Reset, with the pointer still down; the
    // five frames held since then are short enough for a tap.
    EXPECT_EQ(std::count(j.begin(), j.end(), "pressed"), 2);
    EXPECT_EQ(j.back(), "update");
    EXPECT_EQ(j[j.size() - 2], "tapped");
}

TEST_F(InputManagerTest, JoystickAngleIsMeasuredFromThePressPosition) {
    struct Case {
        Vector2 to;
        float degrees;
    };
    // Degrees run counter-clockwise from the right with y pointing up. For (600, 400) the offset
    // from (500, 500) is (100, -100), which gives -45.
    const Case cases[] = {{{600, 500}, 0}, {{500, 600}, 90}, {{400, 500}, 180}, {{500, 400}, -90}, {{600, 400}, -45}};
    Down(500, 500);
    Frames(1);
    for (const Case& c : cases) {
        DragTo(c.to.x, c.to.y);
        EXPECT_NEAR(manager->joystickAngle(), c.degrees, 1e-4f) << c.to.x << "," << c.to.y;
    }
}

TEST_F(InputManagerTest, PressedHandlersSeeThePreviousPressPosition) {
    float seen = -1;
    // The handler runs on both presses, and the second overwrites what the first saw.
    manager->OnPressed.Add([&] { seen = manager->joystickAngle(); });
    Down(500, 500);
    Frames(1);
    Up();
    Frames(1);
    Down(500, 800);
    Frames(1);
    // During the callback the stored press position is still (500, 500), and the pointer at (500,
    // 800) is straight above it, hence 90. By the end of the frame the new position is stored, the
    // offset is zero and the angle reads 0.
    EXPECT_NEAR(seen, 90, 1e-4f);
    EXPECT_NEAR(manager->joystickAngle(), 0, 1e-4f);
}

TEST_F(InputManagerTest, WorldLimitClampsTheCursorAndReversingLeavesTheLimitAtOnce) {
    auto* camera = manager->GetComponent<engine::Camera>();
    manager->limitType = InputManager::LimitType::World;
    manager->limitArea = engine::Rect(-1, -2, 1, 2); // x -1..1, y -2..2
    // The limits are in world units and the cursor is in pixels, so the expected edges are
    // converted with the manager's own camera.
    const float maxX = camera->WorldToScreenPoint({1, 0, 10}).x;
    const float minY = camera->WorldToScreenPoint({0, -2, 10}).y;
    // Makes sure the 500 px drag really passes the edge and that 50 px back from it is still right
    // of the centre.
    ASSERT_GT(maxX, CENTRE.x + 100);
    ASSERT_LT(maxX, CENTRE.x + 500);

    Down(100, 1000);
    Frames(1);
    DragTo(600, 1000); // 500 px right: past x = 1
    EXPECT_NEAR(manager->WorldPoint().x, 1, 1e-4f);
    EXPECT_NEAR(manager->ScreenPoint().x, maxX, 1e-2f);
    EXPECT_NEAR(manager->ScreenPoint().y, CENTRE.y, 1e-2f);
    // ScreenDiffer keeps the pointer's full movement; only the cursor is clamped.
    EXPECT_EQ(manager->ScreenDiffer(), Vector2(500, 0));
    DragTo(700, 1000); // pushing further stays on the limit
    EXPECT_NEAR(manager->ScreenPoint().x, maxX, 1e-2f);

    DragTo(650, 1000); // reversing moves away from the limit at once
    // Pushing past the edge is not stored up: although the pointer went well beyond it, 50 px back
    // moves the cursor 50 px off the edge.
    EXPECT_NEAR(manager->ScreenPoint().x, maxX - 50, 1e-2f);

    DragTo(650, -2000); // far down: clamped to y = -2, x untouched
    EXPECT_NEAR(manager->WorldPoint().y, -2, 1e-4f);
    EXPECT_NEAR(manager->ScreenPoint().y, minY, 1e-2f);
    EXPECT_NEAR(manager->ScreenPoint().x, maxX - 50, 1e-2f);

    DragTo(-3000, 4000); // up and left at once: both corners clamp
    EXPECT_NEAR(manager->WorldPoint().x, -1, 1e-4f);
    EXPECT_NEAR(manager->WorldPoint().y, 2, 1e-4f);
}

TEST_F(InputManagerTest, WithoutALimitTheCursorLeavesTheScreen) {
    // The area alone does nothing; without the World limit type the cursor may go 2000 px to the
    // right.
    manager->limitArea = engine::Rect(-1, -2, 1, 2);
    Down(0, 0);
    Frames(1);
    DragTo(2000, 0);
    EXPECT_EQ(manager->ScreenPoint(), CENTRE + Vector2(2000, 0));
}

TEST_F(InputManagerTest, LostHiddenCameraSkipsTheClampButKeepsTrackingPresses) {
    manager->limitType = InputManager::LimitType::World;
    manager->limitArea = engine::Rect(-1, -2, 1, 2);
    // The clamp needs the camera to convert between pixels and world units. Without it the frame
    // has to go on unclamped, while a direct call to WorldPoint() raises an error.
    engine::DestroyImmediate(manager->GetComponent<engine::Camera>());
    Down(0, 0);
    Frames(1);
    DragTo(2000, 0);
    EXPECT_EQ(manager->ScreenPoint(), CENTRE + Vector2(2000, 0));
    EXPECT_THROW(manager->WorldPoint(), engine::NullReferenceError);
    Up();
    Frames(1);
    // The press lasted two frames, so it still ends as a tap: losing the camera affects neither
    // the callbacks nor the press time.
    EXPECT_EQ(Take(), (Journal{"pressed", "update", "update", "released", "tapped", "update"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(InputManagerTest, ACopyKeepsOneHiddenCameraOfItsOwn) {
    InputManager* copy = engine::Instantiate(*manager);
    ASSERT_NE(copy, nullptr);
    // The copied object already brings a camera with it, so the copy's creation step must not
    // leave a second one beside it.
    EXPECT_EQ(copy->gameObject().GetComponents<engine::Camera>().size(), 1u);
    EXPECT_EQ(InputManager::Instance.Get(), copy);
    EXPECT_NEAR(copy->WorldPoint().x, 0, 1e-5f);
}

} // namespace
