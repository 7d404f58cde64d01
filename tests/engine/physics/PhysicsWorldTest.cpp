#include "engine/physics/PhysicsWorld.h"
#include <gtest/gtest.h>
#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

class PhysicsWorldTest : public PhysicsFixture {};

TEST_F(PhysicsWorldTest, TriggerEnterOncePerOverlapAndAgainAfterReentry) {
    GameObject* trigger = Box("Trigger", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* ball = Sphere("Ball", {-3, 0, 0}, 0.25f);
    Rigidbody* rb = Body(ball);
    rb->SetVelocity({3, 0, 0});
    Seconds(2);  // through and out the other side
    EXPECT_EQ(Recorder(trigger).Count(true), 1);
    EXPECT_EQ(Recorder(ball).Count(true), 1);
    ASSERT_FALSE(Recorder(trigger).entries.empty());
    EXPECT_EQ(Recorder(trigger).entries[0].other, "Ball");
    EXPECT_EQ(Recorder(ball).entries[0].other, "Trigger");
    rb->SetVelocity({-3, 0, 0});
    Seconds(2);
    EXPECT_EQ(Recorder(trigger).Count(true), 2);
    EXPECT_EQ(Recorder(ball).Count(true), 2);
}
