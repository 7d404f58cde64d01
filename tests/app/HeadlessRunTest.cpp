#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include "tests/app/ProcessRun.h"

namespace fs = std::filesystem;

namespace {
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
            ("knifeline-run-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    std::vector<nlohmann::json> Trace(const std::string& name) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(Path(name));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    ProcessRun Run(std::vector<std::string> args) const { return ProcessRun::Of(args, Path("output.txt")); }
    fs::path dir;
};
} // namespace

TEST_F(HeadlessRun, RunsTheMainLoopForTheGivenTime) {
    auto r = Run({"--headless", "--seconds", "0.5", "--prefs", Path("prefs.json"), "--log-file", Path("log.txt"),
                  "--trace", Path("trace.jsonl")});
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream log(Path("log.txt"));
    std::string all((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(all.find("[App] Stopped after 30 frames."), std::string::npos) << all;
    auto trace = Trace("trace.jsonl");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back()["frame"], 30);
    EXPECT_NEAR(trace.back()["time"].get<double>(), 0.5, 1e-6);
}

TEST_F(HeadlessRun, AnUnreadableScriptLineIsRefusedWithItsNumber) {
    Write("bad.txt", "# comment\n0.5 down 10 10\n1.0 sideways\n");
    auto r = Run({"--headless", "--script", Path("bad.txt"), "--prefs", Path("prefs.json")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("line 3"), std::string::npos) << r.output;
}

TEST_F(HeadlessRun, BadArgumentsPrintUsageAndExitTwo) {
    auto r = Run({"--headless", "--size", "huge"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("Usage"), std::string::npos);
}

TEST_F(HeadlessRun, AScriptedQuitEndsTheRunEarly) {
    Write("quit.txt", "0.25 quit\n");
    auto r = Run({"--headless", "--seconds", "30", "--script", Path("quit.txt"), "--prefs", Path("prefs.json"),
                  "--trace", Path("trace.jsonl")});
    EXPECT_EQ(r.status, 0) << r.output;
    // The quit comes in the frame that ends at 0.25 s, and that frame is the last.
    EXPECT_NE(r.output.find("[App] Stopped after 15 frames."), std::string::npos) << r.output;
}

TEST_F(HeadlessRun, KillEndsTheProcessAtOnce) {
    Write("kill.txt", "0.1 kill\n");
    auto r = Run({"--headless", "--seconds", "30", "--script", Path("kill.txt"), "--prefs", Path("prefs.json")});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[App] Stopped"), std::string::npos) << "a killed run ends without its closing steps";
}
