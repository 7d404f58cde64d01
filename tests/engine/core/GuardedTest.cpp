/*
 * Checks that Guarded runs a callable, turns whatever it throws into an error line in the log, and
 * returns whether it ran to the end. The second test asks the same of the log's own listeners,
 * where one that throws must not keep a line from the others. The fixture listens to the log and
 * sorts its lines by level.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class GuardedTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetStderrEnabled(false);
        Log::AddListener([this](const std::string& text, const std::string&, LogType type) {
            (type == LogType::Error ? errors : infos).push_back(text);
        });
    }
    void TearDown() override { Log::Reset(); }
    std::vector<std::string> errors, infos;
};

} // namespace

TEST_F(GuardedTest, AThrowIsLoggedAtErrorLevelWithItsMessageAndReportedAsFalse) {
    struct Case {
        const char* name;
        void (*body)();
        bool ranToTheEnd;
        std::vector<std::string> errors;
    };
    // A thrown 42 carries no message, so a fixed text takes its place in the log.
    const Case cases[] = {
        {"no throw", [] {}, true, {}},
        {"a standard exception", [] { throw std::runtime_error("[Knife] broken"); }, false, {"[Knife] broken"}},
        {"anything else", [] { throw 42; }, false, {"Unknown exception"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        EXPECT_EQ(Guarded(c.body), c.ranToTheEnd);
        EXPECT_EQ(errors, c.errors);
        EXPECT_TRUE(infos.empty());
    }
}

TEST_F(GuardedTest, AThrowingLogListenerIsReportedInTheLogAndTheOthersStillHear) {
    const std::string path = testing::TempDir() + "guarded-listener.log";
    ASSERT_TRUE(Log::OpenFile(path));
    std::vector<std::string> later;
    // Added before the listener that fills later, which therefore hears the line only if this
    // throw is contained.
    Log::AddListener([](const std::string&, const std::string&, LogType) { throw std::runtime_error("[Test] deaf"); });
    Log::AddListener([&](const std::string& text, const std::string&, LogType) { later.push_back(text); });
    Log::Info("[Test] one");
    // Closed before the file is read back below, so that its lines have been written out.
    Log::CloseFile();
    EXPECT_EQ(later, std::vector<std::string>{"[Test] one"});
    EXPECT_TRUE(errors.empty()) << "the failure's line reaches the outputs, never the listeners again";
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[Test] deaf"), std::string::npos) << text;
    std::remove(path.c_str());
}
