/*
 * Checks how pushed input events turn into the pointer and key state that a frame sees. Each test
 * pushes events, runs a frame and reads the state from the world. Presses and releases are flags
 * lasting a single frame, while holding persists between them.
 */
#include "support/WorldFixture.h"

using namespace engine;

namespace {
class WorldInput : public WorldFixture {
protected:
    void Push(InputEvent::Type t, float x = 0, float y = 0, std::string target = "") {
        InputEvent e;
        e.type = t;
        e.x = x;
        e.y = y;
        e.target = std::move(target);
        world->PushEvent(e);
    }
};
} // namespace

TEST_F(WorldInput, PressHoldReleaseAreSeenOneFrameEach) {
    Push(InputEvent::Type::Down, 100, 200);
    Frames(1);
    EXPECT_TRUE(world->pointer().pressedThisFrame);
    EXPECT_TRUE(world->pointer().held);
    EXPECT_EQ(world->pointer().position, (Vector2{100, 200}));
    Push(InputEvent::Type::Move, 130, 200);
    Frames(1);
    EXPECT_FALSE(world->pointer().pressedThisFrame);
    EXPECT_TRUE(world->pointer().held);
    EXPECT_EQ(world->pointer().position.x, 130);
    Push(InputEvent::Type::Up);
    Frames(1);
    EXPECT_TRUE(world->pointer().releasedThisFrame);
    EXPECT_FALSE(world->pointer().held);
    Frames(1);
    EXPECT_FALSE(world->pointer().releasedThisFrame);
}

TEST_F(WorldInput, APressAndReleaseInOneFrameAreSpreadOverTwo) {
    Push(InputEvent::Type::Down, 5, 5);
    Push(InputEvent::Type::Up);
    // Both events are waiting, but this frame takes only the press. Taking both would leave no
    // frame in which the pointer is held.
    Frames(1);
    EXPECT_TRUE(world->pointer().pressedThisFrame);
    EXPECT_FALSE(world->pointer().releasedThisFrame);
    // No new event is pushed; the release kept back from the last frame arrives now.
    Frames(1);
    EXPECT_TRUE(world->pointer().releasedThisFrame);
    EXPECT_FALSE(world->pointer().pressedThisFrame);
}

TEST_F(WorldInput, TapPressesAtTheResolvedPointAndReleasesNextFrame) {
    // Turns a target's name into a point on the screen, or nothing if the name is unknown.
    world->SetTapResolver([](const std::string& name) -> std::optional<Vector2> {
        if (name == "PlayButton") return Vector2{540, 400};
        return std::nullopt;
    });
    Push(InputEvent::Type::Tap, 0, 0, "PlayButton");
    Frames(1);
    EXPECT_TRUE(world->pointer().pressedThisFrame);
    // The position comes from the resolver, not from the event's own 0, 0.
    EXPECT_EQ(world->pointer().position, (Vector2{540, 400}));
    Frames(1);
    EXPECT_TRUE(world->pointer().releasedThisFrame);
    Push(InputEvent::Type::Tap, 0, 0, "Missing");
    Frames(1);
    // A target that cannot be resolved is reported once, with its name in the message.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Missing"), std::string::npos);
}

TEST_F(WorldInput, BackAndKillAreReported) {
    Push(InputEvent::Type::Back);
    Frames(1);
    EXPECT_TRUE(world->backPressed());
    Frames(1);
    EXPECT_FALSE(world->backPressed());
    Push(InputEvent::Type::Kill);
    Frames(1);
    EXPECT_TRUE(world->killRequested());
    // A kill is kept apart from an ordinary quit request.
    EXPECT_FALSE(world->quitRequested());
}
