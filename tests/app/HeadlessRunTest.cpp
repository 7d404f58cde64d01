/*
 * Starts the game as a separate process and judges it from outside, by its exit status, its
 * printed output and the files it leaves behind. Tests put scripts, levels or a stored player
 * record into a private folder, run the game with options pointing there, then read the log, the
 * trace or the prefs file back. Run comes back once the game has ended; the signal test instead
 * starts the game and waits for it in two steps, because it must act in between. Game time is
 * checked in frames, sixty to a second.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>
#include "tests/app/ProcessRun.h"

namespace fs = std::filesystem;

namespace {
// After SetUp the folder exists and is empty, so whatever a test finds there comes from that test
// or from the game it ran.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes running side by side out
        // of each other's files.
        dir = fs::temp_directory_path() /
            ("knifeline-run-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a run that was cut short is cleared
        // before use.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // The stream is a temporary that closes at the end of the statement, so the text has left its
    // buffer before the game starts.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    // Parses one JSON value per line. A missing file gives an empty list, not an error, while a
    // line that is not JSON throws and so fails the test.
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
    // Half a second at 60 frames a second is 30 frames, which the log and the last trace line must
    // both show.
    auto r = Run({"--headless", "--seconds", "0.5", "--prefs", Path("prefs.json"), "--log-file", Path("log.txt"),
                  "--trace", Path("trace.jsonl")});
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream log(Path("log.txt"));
    std::string all((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(all.find("[App] Stopped after 30 frames."), std::string::npos) << all;
    auto trace = Trace("trace.jsonl");
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back()["frame"], 30);
    EXPECT_NEAR(trace.back()["time"].get<double>(), 0.5, 1e-6);
}

TEST_F(HeadlessRun, AnUnreadableScriptLineIsRefusedWithItsNumber) {
    // Comment lines count too: "sideways" stands on the third line of the first script. In the
    // second, 1e308 is still a finite double, so only the limit of one day can refuse it.
    for (auto [script, reason] :
         {std::pair{"# comment\n0.5 down 10 10\n1.0 sideways\n", "line 3: unknown event"},
          // Later than a day: such a run would go on for nothing.
          std::pair{"0.5 down 10 10\n1e308 focus-out\n", "line 2: seconds must be at most one day"}}) {
        Write("bad.txt", script);
        auto r = Run({"--headless", "--script", Path("bad.txt"), "--prefs", Path("prefs.json")});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find(reason), std::string::npos) << r.output;
    }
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

// Both a kill and a normal end give status 0 here, so the missing "Stopped" line is what tells
// them apart.
TEST_F(HeadlessRun, KillEndsTheProcessAtOnce) {
    Write("kill.txt", "0.1 kill\n");
    auto r = Run({"--headless", "--seconds", "30", "--script", Path("kill.txt"), "--prefs", Path("prefs.json")});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[App] Stopped"), std::string::npos) << "a killed run ends without its closing steps";
}

TEST_F(HeadlessRun, StoredLevelsAtTheEndsOfIntArePlayedInRange) {
    struct Case {
        // Wider than int, so that both ends of its range can be written as plain numbers.
        long long stored;
        int first;
    };
    // One level the bot clears with its first knife, whatever number it has.
    fs::create_directories(Path("levels"));
    Write("levels/01.json", R"({"knifeCount": 3, "objects": [{"type": "Apple", "position": [0, 1.5, 10]}]})");
    for (const Case c : {Case{2147483647, 1000000}, Case{-2147483648LL, 1}}) {
        SCOPED_TRACE(c.stored);
        fs::remove(Path("prefs.json"));
        // PlayerData is a string that itself holds JSON, hence the escaped quotes here and the two
        // parses when it is read back.
        Write("prefs.json",
              R"({"PlayerData": "{\"version\":\"1.0.0\",\"level\":)" + std::to_string(c.stored) + R"(}"})");
        auto r = Run({"--headless", "--no-loader", "--bot", "--levels", "2", "--levels-dir", Path("levels"), "--prefs",
                      Path("prefs.json")});
        EXPECT_EQ(r.status, 0) << r.output;
        // With --levels 2, the stored 2147483647 is brought down to 1000000, levels 1000000 and
        // 1000001 are cleared, and 1000002 is saved as the next. The stored -2147483648 starts at
        // 1 and ends at 3.
        for (int level : {c.first, c.first + 1})
            EXPECT_NE(r.output.find("Level " + std::to_string(level) + ": cleared"), std::string::npos) << r.output;
        std::ifstream prefs(Path("prefs.json"));
        const auto stored = nlohmann::json::parse(nlohmann::json::parse(prefs)["PlayerData"].get<std::string>());
        EXPECT_EQ(stored["level"], c.first + 2) << "saved at the end of the run";
    }
}

namespace {

// The player record a run saved at its end, or null when none was saved.
nlohmann::json SavedRecord(const std::string& prefs) {
    std::ifstream in(prefs);
    if (!in) return nullptr;
    // Without exceptions a broken text gives a discarded value, which is no object, so callers
    // need only ask is_object().
    const auto store = nlohmann::json::parse(in, nullptr, false);
    // The key is checked first because operator[] on a const object must not be given a missing
    // key.
    if (!store.is_object() || !store.contains("PlayerData")) return nullptr;
    return nlohmann::json::parse(store["PlayerData"].get<std::string>(), nullptr, false);
}

} // namespace

TEST_F(HeadlessRun, EveryEndOfARunButAKillSavesTheRecord) {
    Write("tail.txt", "0.2 down 10 10\n0.3 up\n");
    Write("kill.txt", "0.2 kill\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool saved;
    };
    const std::vector<Case> cases = {
        {"the end of --seconds", {"--seconds", "0.5"}, true},
        {"the end of a script", {"--script", Path("tail.txt")}, true},
        {"nothing else ending it", {}, true},
        {"a scripted kill", {"--script", Path("kill.txt")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the kill case would find the record saved by the case before it and seem to
        // have saved one.
        fs::remove(Path("prefs.json"));
        std::vector<std::string> args = {"--headless", "--no-loader", "--prefs", Path("prefs.json")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = Run(args);
        EXPECT_EQ(r.status, 0) << r.output;
        const nlohmann::json record = SavedRecord(Path("prefs.json"));
        EXPECT_EQ(record.is_object(), c.saved) << r.output;
        if (c.saved) {
            EXPECT_NE(record["lastPlayedDate"], "") << "saved by the quit step";
        }
    }
}

TEST_F(HeadlessRun, TermHangUpAndInterruptQuitAndSave) {
    // The run would go on for an hour of game time; the signal ends it.
    Write("long.txt", "3600 quit\n");
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove(Path("prefs.json"));
        // A trace left from the signal before would already name the home screen, and the new
        // process would be signalled before its loop runs.
        fs::remove(Path("trace.jsonl"));
        // Start hands back the process id while the game is still running, which Run cannot do.
        const pid_t game =
            ProcessRun::Start({KNIFELINE_BINARY, "--headless", "--no-loader", "--script", Path("long.txt"), "--prefs",
                               Path("prefs.json"), "--trace", Path("trace.jsonl")},
                              Path("output.txt"));
        ASSERT_GT(game, 0);
        // Once the home screen shows, the game runs its loop.
        bool home = false;
        // Polls every 10 ms, up to 2000 times, so it gives up after about 20 seconds.
        for (int i = 0; i < 2000 && !home; ++i) {
            std::ifstream trace(Path("trace.jsonl"));
            const std::string text((std::istreambuf_iterator<char>(trace)), {});
            // Searches the plain text rather than using Trace, because the game is still writing
            // and the last line may be only half there.
            home = text.find(R"("name":"HomeUI")") != std::string::npos;
            if (!home) ::usleep(10000);
        }
        ASSERT_TRUE(home) << "the game never reached its home screen";
        ::kill(game, signal);
        // Waiting first means the output and the prefs file are complete when they are read below.
        EXPECT_EQ(ProcessRun::Wait(game), 0);
        std::ifstream out(Path("output.txt"));
        const std::string output((std::istreambuf_iterator<char>(out)), {});
        EXPECT_NE(output.find("[App] Quitting on signal " + std::to_string(signal) + "."), std::string::npos) << output;
        EXPECT_NE(output.find("[PlayerDataManager] Player Data Saved."), std::string::npos) << output;
        EXPECT_TRUE(SavedRecord(Path("prefs.json")).is_object());
    }
}

TEST_F(HeadlessRun, ATraceOrLogFileThatTakesNoLinesFailsTheRunAndIsReportedOnce) {
    // On Linux /dev/full opens normally but refuses each write for lack of space, so the failure
    // shows only once lines are written.
    for (auto [option, report] : {std::pair{"--trace", "[Trace] Cannot write the trace file /dev/full"},
                                  std::pair{"--log-file", "[Log] Cannot write the log file /dev/full"}}) {
        SCOPED_TRACE(option);
        auto r = Run({"--headless", "--seconds", "0.2", "--prefs", Path("prefs.json"), option, "/dev/full"});
        EXPECT_NE(r.status, 0) << r.output;
        const std::size_t first = r.output.find(report);
        // Must stop the test on a miss: npos + 1 wraps to 0, and the search below would start from
        // the beginning.
        ASSERT_NE(first, std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(report, first + 1), std::string::npos) << "reported once: " << r.output;
    }
}

TEST_F(HeadlessRun, PrefsThatAreNoRegularFileAreRefused) {
    // Opening a FIFO can block until another process opens its other end, so a game that simply
    // opened its prefs could hang here.
    ASSERT_EQ(::mkfifo(Path("fifo.json").c_str(), 0600), 0);
    fs::create_directories(Path("folder.json"));
    for (const std::string& prefs : {Path("fifo.json"), Path("folder.json"), std::string("/dev/null")}) {
        SCOPED_TRACE(prefs);
        auto r = Run({"--headless", "--seconds", "0.1", "--prefs", prefs});
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("knifeline: --prefs: cannot keep the player record at " + prefs), std::string::npos)
            << r.output;
    }
}

TEST_F(HeadlessRun, AScreenshotWhereNoWindowCanOpenIsRefused) {
    // No display and no offscreen driver asked for: no window can be made.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
    auto r = Run({"--screenshot", Path("shot.png"), "--at", "0.5", "--prefs", Path("prefs.json")});
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--screenshot needs a window"), std::string::npos) << r.output;
    // A refused run must not leave an empty or partial picture behind.
    EXPECT_FALSE(fs::exists(Path("shot.png")));
}
