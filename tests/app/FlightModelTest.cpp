// The bot's flight model against the game's physics: the targets a throw
// breaks, for small layouts that show one rule each and for every shipped
// level, thrown many ways at several moments.
#include <gtest/gtest.h>
#include <cmath>
#include "app/FlightModel.h"
#include "app/LevelFile.h"
#include "support/GameLevels.h"
#include "support/ThrowRange.h"
#include "support/WorldFixture.h"

namespace {

class FlightModelWorld : public WorldFixture {
protected:
    static LevelData Layout(const std::string& objects, float flightTime = 1.6f) {
        auto parsed = LevelFile::Parse(
            R"({"knifeDuration": )" + std::to_string(flightTime) + R"(, "objects": [)" + objects + "]}", "test.json");
        EXPECT_TRUE(parsed) << parsed.Error();
        return parsed ? parsed.Value() : LevelData{};
    }
    // What a knife thrown at `yaw` after `wait` frames breaks, in the model
    // and in the physics.
    std::pair<std::uint64_t, std::uint64_t> Both(const LevelData& level, float yaw, int wait = 0) {
        NewWorld(MakeOptions()); // each in a world of its own
        ThrowRange range(level);
        range.Frames(wait);
        const FlightModel model = range.Model(level.knifeDuration);
        const int thrown = range.Throw(yaw);
        range.Settle();
        return {model.Simulate(yaw, ThrowRange::FIRST_STEP), range.Hits(thrown)};
    }
};

const char* BANK = R"({"type": "Obstacle", "position": [0, 1.5, 8], "size": [4, 2, 0.5]},
    {"type": "Apple", "position": [0, 1.5, 14]},
    {"type": "Obstacle", "position": [6, 1.5, 10], "size": [0.5, 2, 14]})";
const char* GATE = R"({"type": "Multiplier", "position": [0, 1.5, 5], "size": [2, 2, 0.3]},
    {"type": "Apple", "position": [0, 1.5, 15]}, {"type": "Baloon", "position": [-5.5, 1.5, 14.5]},
    {"type": "SodaCan", "position": [5.5, 1.5, 14.5]})";
const char* DOOR = R"({"type": "Obstacle", "position": [-4, 1.5, 7], "size": [3, 2, 0.5],
    "moving": true, "movingOffset": 8, "movingDuration": 1.5}, {"type": "Apple", "position": [0, 1.5, 13]})";

} // namespace

TEST_F(FlightModelWorld, ARebound) {
    const LevelData bank = Layout(BANK);
    for (auto [yaw, expected] : {std::pair{0.0f, 0u}, {37.0f, 1u}, {30.0f, 0u}}) {
        const auto [model, physics] = Both(bank, yaw);
        EXPECT_EQ(model, expected) << "yaw " << yaw;
        EXPECT_EQ(physics, expected) << "yaw " << yaw;
    }
}

TEST_F(FlightModelWorld, AGateFansOutIntoThreeThatFlyOnForFourSeconds) {
    // A short flight: the copies still reach the far targets.
    const LevelData gate = Layout(GATE, 0.5f);
    for (auto [yaw, expected] : {std::pair{0.0f, 7u}, {20.0f, 0u}}) {
        const auto [model, physics] = Both(gate, yaw);
        EXPECT_EQ(model, expected) << "yaw " << yaw;
        EXPECT_EQ(physics, expected) << "yaw " << yaw;
    }
}

TEST_F(FlightModelWorld, ASlidingWallBlocksOnlyWhileItCrossesTheLine) {
    const LevelData door = Layout(DOOR, 1.2f);
    // The wall starts left of the line and crosses it on its way out and on
    // its way back (the knife reaches it about a sixth of a second after the throw).
    for (auto [wait, expected] : {std::pair{5, 1u}, {29, 0u}, {75, 1u}, {119, 0u}}) {
        const auto [model, physics] = Both(door, 0, wait);
        EXPECT_EQ(model, expected) << "after " << wait << " frames";
        EXPECT_EQ(physics, expected) << "after " << wait << " frames";
    }
}

namespace {

class ShippedFlight : public WorldFixture, public ::testing::WithParamInterface<int> {};

} // namespace

// Every degree from -60 to 60, at three moments of the walls' cycle. Where
// the model says a throw breaks a target and the next degree either way says
// the same, the physics breaks it too: the bot, which aims only where a
// little off would break the same, is never promised what the game does not
// give. The physics may break more than the model says (a knife that grazes
// a sliding wall's end can slip past where the model rebounds it), but
// seldom.
TEST_P(ShippedFlight, WhatTheModelPromisesAwayFromEdgesThePhysicsGives) {
    const LevelData& level = GameLevels().at(static_cast<std::size_t>(GetParam() - 1));
    ThrowRange range(level);
    int throws = 0, differ = 0;
    for (int moment : {0, 29, 67}) {
        range.Frames(moment);
        const FlightModel model = range.Model(level.knifeDuration);
        std::vector<int> thrown;
        std::vector<std::uint64_t> predicted;
        for (int yaw = -60; yaw <= 60; ++yaw) {
            thrown.push_back(range.Throw(static_cast<float>(yaw)));
            predicted.push_back(model.Simulate(static_cast<float>(yaw), ThrowRange::FIRST_STEP));
        }
        range.Settle();
        for (std::size_t i = 1; i + 1 < thrown.size(); ++i) {
            ++throws;
            const std::uint64_t real = range.Hits(thrown[i]);
            differ += real != predicted[i];
            const std::uint64_t sure = predicted[i - 1] & predicted[i] & predicted[i + 1];
            EXPECT_EQ(sure & ~real, 0u) << level.name << ", " << moment << " frames on, yaw " << -60 + int(i)
                                        << ": the model says " << predicted[i] << ", the physics gives " << real;
        }
        if (model.Period() == 0) break;
    }
    EXPECT_LE(differ * 20, throws) << differ << " of " << throws << " throws differ";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedFlight, ::testing::ValuesIn(GameLevelNumbers()),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return "Level" + std::to_string(level.param);
                         });
