/*
 * Checks that a haptic kind becomes a vibration pattern, a trace record and a log line. The test
 * defines the C function the haptics call to vibrate, so each pattern lands in a vector instead of
 * a device. That vector and the trace outlive a test, so the first test clears both before it
 * triggers anything.
 */
#include "engine/backends/web/BrowserHaptics.h"
#include <gtest/gtest.h>
#include <vector>
#include "engine/core/Trace.h"

using engine::BrowserHaptics;
using Kind = engine::IHaptics::Kind;

namespace {
std::vector<std::vector<int>> vibrations;
}

// navigator.vibrate, as the haptics reach it (knifeline-page.js).
extern "C" int knifeline_device_vibrate(const int* pattern, int count) {
    vibrations.emplace_back(pattern, pattern + count);
    return 1;
}

namespace {

TEST(BrowserHapticsTest, EachKindIsOneVibrationAndOneTraceRecord) {
    vibrations.clear();
    engine::Trace::Reset();
    engine::Trace::SetCapture(true);
    BrowserHaptics haptics;
    std::vector<std::string> logged;
    haptics.SetLogSink([&logged](const std::string& line) { logged.push_back(line); });
    haptics.SetDebugLog(true);
    haptics.Trigger(Kind::LightImpact);
    haptics.Trigger(Kind::Failure);
    // An unknown kind adds nothing: three triggers leave two vibrations, two records and two log
    // lines.
    haptics.Trigger(static_cast<Kind>(42));
    ASSERT_EQ(vibrations.size(), 2u);
    EXPECT_EQ(vibrations[0], (std::vector<int>{10}));
    EXPECT_EQ(vibrations[1], (std::vector<int>{30, 60, 30, 60, 30}));
    const auto& records = engine::Trace::Captured();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]["kind"], "haptic");
    EXPECT_EQ(records[1]["type"], "Failure");
    EXPECT_EQ(logged, (std::vector<std::string>{"[Haptics] LightImpact", "[Haptics] Failure"}));
    engine::Trace::Reset();
}

TEST(BrowserHapticsTest, StrongerImpactsVibrateLonger) {
    const auto light = BrowserHaptics::PatternOf(Kind::LightImpact);
    const auto medium = BrowserHaptics::PatternOf(Kind::MediumImpact);
    const auto heavy = BrowserHaptics::PatternOf(Kind::HeavyImpact);
    EXPECT_LT(light.steps[0], medium.steps[0]);
    EXPECT_LT(medium.steps[0], heavy.steps[0]);
    // Steps alternate vibration and pause, so an odd count ends on a vibration: 30, 60, 30, 60, 30
    // is three pulses with two pauses.
    for (Kind k : {Kind::Success, Kind::Failure, Kind::Warning}) EXPECT_EQ(BrowserHaptics::PatternOf(k).count % 2, 1);
    EXPECT_EQ(BrowserHaptics::PatternOf(static_cast<Kind>(-1)).count, 0);
}

} // namespace
