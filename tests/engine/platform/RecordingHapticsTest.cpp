/*
 * Checks that RecordingHaptics keeps the haptic requests it is given, in order, and passes each
 * one to a listener and, when switched on, to a log. The tests call Trigger and compare the stored
 * requests with what the callbacks received. They also pin the order of recording and notifying,
 * and the fixed room that bounds a long session.
 */
#include "engine/platform/RecordingHaptics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::IHaptics;
using engine::RecordingHaptics;
using Kind = engine::IHaptics::Kind;

TEST(RecordingHapticsTest, RecordsEachRequestInOrderAndTellsTheListener) {
    RecordingHaptics haptics;
    std::vector<std::string> heard;
    haptics.SetListener([&](Kind kind) { heard.emplace_back(IHaptics::KindName(kind)); });

    const std::vector<Kind> requests = {Kind::LightImpact, Kind::MediumImpact, Kind::HeavyImpact, Kind::Success,
                                        Kind::Failure,     Kind::Warning,      Kind::LightImpact};
    // The requests go through the interface, as a caller that does not know the recorder would
    // send them.
    IHaptics& service = haptics;
    for (Kind kind : requests) service.Trigger(kind);
    // 42 is not one of the kinds, so it must be ignored: it appears neither in the requests nor in
    // what the listener heard.
    service.Trigger(static_cast<Kind>(42));

    EXPECT_EQ(haptics.Requests(), requests);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"LightImpact", "MediumImpact", "HeavyImpact", "Success", "Failure", "Warning",
                                        "LightImpact"}));
    haptics.Clear();
    EXPECT_TRUE(haptics.Requests().empty());
}

TEST(RecordingHapticsTest, DebugLogWritesOnlyWhenOn) {
    RecordingHaptics haptics;
    std::vector<std::string> lines;
    haptics.SetLogSink([&](const std::string& line) { lines.push_back(line); });
    // The log is off until it is switched on, so this request writes no line even though a sink is
    // set.
    haptics.Trigger(Kind::Success);
    haptics.SetDebugLog(true);
    EXPECT_TRUE(haptics.DebugLog());
    haptics.Trigger(Kind::Warning);
    haptics.SetDebugLog(false);
    haptics.Trigger(Kind::Failure);
    EXPECT_EQ(lines, std::vector<std::string>{"[Haptics] Warning"});
    // The switch affects only the log. All three requests are recorded, though just the middle one
    // was written.
    EXPECT_EQ(haptics.Requests().size(), 3u);
}

TEST(RecordingHapticsTest, AThrowingListenerDoesNotLoseTheRequest) {
    RecordingHaptics haptics;
    haptics.SetListener([](Kind) { throw std::runtime_error("trace closed"); });
    // The exception reaches the caller of Trigger. The request is still found afterwards, so it
    // has to be stored before the listener runs.
    EXPECT_THROW(haptics.Trigger(Kind::HeavyImpact), std::runtime_error);
    EXPECT_EQ(haptics.Requests(), std::vector<Kind>{Kind::HeavyImpact});
}

TEST(RecordingHapticsTest, ALongSessionKeepsTheLatestRequestsInTheRoomMadeAtTheStart) {
    RecordingHaptics haptics;
    // Taken before the first request, so it is the address of the room made in the constructor. If
    // the vector had to grow, its data would move and the last check would fail.
    const Kind* room = haptics.Requests().data();
    // Even indices send HeavyImpact and odd ones LightImpact, so the front element shows whether
    // the right ones were dropped.
    for (std::size_t i = 0; i < RecordingHaptics::MAX_KEPT * 3; ++i)
        haptics.Trigger(i % 2 ? Kind::LightImpact : Kind::HeavyImpact);
    haptics.Trigger(Kind::Success);
    ASSERT_EQ(haptics.Requests().size(), RecordingHaptics::MAX_KEPT);
    EXPECT_EQ(haptics.Requests().back(), Kind::Success);
    // With one Success after the loop there are 3 * MAX_KEPT + 1 requests. The oldest one kept has
    // index 2 * MAX_KEPT + 1, which is odd for any limit and therefore LightImpact.
    EXPECT_EQ(haptics.Requests().front(), Kind::LightImpact) << "the oldest kept (the 514th), in order";
    EXPECT_EQ(haptics.Requests().data(), room) << "never grown";
}
