#include "app/AimPlanner.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

using Rect = FlightModel::Rect;

constexpr int RELEASE = 9;

Rect Box(float x, float z, float halfX = 0.3f, float halfZ = 0.3f) { return {{x, z}, {halfX, halfZ}, 0}; }
Rect OnRay(float yaw, float distance) {
    const float r = yaw * 3.14159265f / 180;
    return Box(distance * std::sin(r), distance * std::cos(r));
}

bool Hits(const FlightModel& model, const AimPlanner::Plan& plan, std::uint64_t targets) {
    return (model.Simulate(plan.yaw, RELEASE + plan.wait + AimPlanner::RELEASE_LAG) & targets) == targets;
}

} // namespace

TEST(AimPlanner, TakesTheThrowsThatClearEveryTargetInTheFewest) {
    // Throws at -10, 0 and +10 degrees each break two targets: {0, 1}, {1, 2},
    // {2, 3}. The middle one is the widest and straightest, but after it the
    // two far targets need a knife each; the outer two clear the level in two.
    FlightModel model;
    model.flightTime = 1.5f;
    model.targets = {OnRay(-10, 14), Box(-0.7f, 8, 1.0f, 0.3f), Box(1.0f, 11, 1.2f, 0.3f), OnRay(10, 16)};
    model.Prepare();
    ASSERT_EQ(model.Simulate(0.5f, 1), 0b0110u);
    const AimPlanner::Plan plan = AimPlanner::Choose(model, RELEASE);
    EXPECT_EQ(plan.throwsLeft, 2);
    EXPECT_EQ(plan.targets, 2);
    EXPECT_NEAR(std::fabs(plan.yaw), 10, 1.5f);
    EXPECT_TRUE(Hits(model, plan, plan.yaw < 0 ? 0b0011u : 0b1100u));
}

TEST(AimPlanner, WaitsUntilASlidingWallHasLeftTheLine) {
    FlightModel model;
    model.flightTime = 1.2f;
    model.targets = {Box(0, 12)};
    FlightModel::Wall door;
    door.rect = {{-4, 7}, {1.5f, 0.25f}, 0};
    door.moving = true;
    door.offset = 8;
    door.duration = 1.5f;
    door.phase = 0.3f; // across the line when a knife thrown now gets there
    model.walls = {door};
    model.Prepare();
    ASSERT_EQ(model.Simulate(0, RELEASE + AimPlanner::RELEASE_LAG), 0u) << "a throw now meets the wall";
    const AimPlanner::Plan plan = AimPlanner::Choose(model, RELEASE);
    EXPECT_EQ(plan.targets, 1);
    EXPECT_GT(plan.wait, 0);
    EXPECT_GE(plan.clearance, 1);
    EXPECT_TRUE(Hits(model, plan, 1));
    // A little off in time or aim still gets through: the throw is sure.
    for (int off : {-2, 2}) {
        AimPlanner::Plan early = plan;
        early.wait += off;
        EXPECT_TRUE(Hits(model, early, 1)) << off << " frames off";
    }
}

TEST(AimPlanner, AimsAtTheMiddleOfANarrowWindow) {
    FlightModel model;
    model.flightTime = 1.5f;
    model.targets = {Box(5, 16)};
    model.Prepare();
    const AimPlanner::Plan plan = AimPlanner::Choose(model, RELEASE);
    EXPECT_NEAR(plan.yaw, std::atan2(5.0f, 16.0f) * 180 / 3.14159265f, 0.5f);
    EXPECT_EQ(plan.throwsLeft, 1);
}

TEST(AimPlanner, SaysSoWhenNoThrowReachesATarget) {
    FlightModel model;
    model.flightTime = 1.5f;
    model.targets = {Box(0, 12)};
    FlightModel::Wall around;
    around.rect = {{0, 12}, {3, 3}, 0}; // the target is walled in
    model.walls = {around};
    model.Prepare();
    const AimPlanner::Plan plan = AimPlanner::Choose(model, RELEASE);
    EXPECT_EQ(plan.targets, 0);
    EXPECT_EQ(plan.throwsLeft, 0);
}
