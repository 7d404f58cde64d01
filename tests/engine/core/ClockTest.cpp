// Clocks: the simulated one is exact frame by frame; the real one paces
// frames and can start its timeline over once the first scene is built.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "engine/core/RealClock.h"
#include "engine/core/SimulatedClock.h"

using namespace std::chrono_literals;

TEST(SimulatedClock, CountsWholeFramesAndKeepsTimeAcrossAStepChange) {
    engine::SimulatedClock clock;
    for (int i = 0; i < 600; ++i) EXPECT_DOUBLE_EQ(clock.BeginFrame(60), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(clock.Now(), 10.0) << "no round-off summed over the frames";
    clock.SetStep(0.5);
    EXPECT_DOUBLE_EQ(clock.Now(), 10.0);
    clock.BeginFrame(60);
    EXPECT_DOUBLE_EQ(clock.Now(), 10.5);
}

TEST(RealClock, RestartLeavesTheSetUpTimeOutOfTheTimelineAndTheFirstFrame) {
    engine::RealClock clock;
    clock.SetPacedByDisplay(true);
    std::this_thread::sleep_for(60ms); // building the first scene
    ASSERT_GE(clock.Now(), 0.05);
    clock.Restart();
    EXPECT_LT(clock.Now(), 0.03);
    EXPECT_LT(clock.BeginFrame(60), 0.03) << "the first frame does not carry the set-up time";
}

TEST(RealClock, HoldsTheTargetFrameRateBySleeping) {
    engine::RealClock clock;
    clock.Restart();
    double total = 0;
    for (int i = 0; i < 5; ++i) total += clock.BeginFrame(50);
    EXPECT_GE(total, 5 * 0.02 - 0.002);
    EXPECT_GE(clock.Now(), 0.098);
}
