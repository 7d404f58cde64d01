/*
 * Checks that the log fills numbered placeholders, passes each line with its level to listeners,
 * and records it in the trace. Log and Trace are static state shared by the tests, so the fixture
 * resets both afterwards.
 */
#include <gtest/gtest.h>
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

using namespace engine;

namespace {
class Logging : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Log::Reset();
        Trace::Reset();
    }
};
} // namespace

TEST_F(Logging, CompositeFormatsFillNumberedPlaceholders) {
    EXPECT_EQ(Log::Composite("[QualityManager] Screen Resolution : {0} x {1}", 886, 1920),
              "[QualityManager] Screen Resolution : 886 x 1920");
    // The number picks the argument, so the order in the text is free: {1} is "b".
    EXPECT_EQ(Log::Composite("{1}-{0}", "a", "b"), "b-a");
    // An unclosed placeholder, or one without a matching argument, stays in the text as it is.
    EXPECT_EQ(Log::Composite("broken {0", 1), "broken {0");
    EXPECT_EQ(Log::Composite("missing {3}", 1), "missing {3}");
}

TEST_F(Logging, ListenersHearEveryLineWithItsLevelButNotTheirOwn) {
    std::vector<std::pair<LogType, std::string>> heard;
    Log::AddListener([&](const std::string& t, const std::string&, LogType type) {
        heard.emplace_back(type, t);
        Log::Info("[Listener] echo"); // would recurse without the guard
    });
    Log::Info("[A] one");
    Log::Error("[A] two");
    // Two lines were logged and two heard; the echoes sent from inside the listener do not come
    // back to it.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (std::pair<LogType, std::string>{LogType::Info, "[A] one"}));
    EXPECT_EQ(heard[1].first, LogType::Error);
}

TEST_F(Logging, LinesGoToTheTraceWithTheirLevel) {
    // Capture has to be on before the line is logged, or there is nothing to read back.
    Trace::SetCapture(true);
    Log::Error("[X] bad");
    ASSERT_EQ(Trace::Captured().size(), 1u);
    EXPECT_EQ(Trace::Captured()[0]["kind"], "log");
    EXPECT_EQ(Trace::Captured()[0]["level"], "error");
    EXPECT_EQ(Trace::Captured()[0]["text"], "[X] bad");
}
