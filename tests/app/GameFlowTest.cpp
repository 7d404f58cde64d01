// The whole game run headless as a player would: scripted input or the bot,
// checked through the trace and the saved record.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include "engine/platform/PreferenceStore.h"
#include "tests/app/ProcessRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The apple stands straight ahead at x = 0, so a throw without a sideways drag clears this level
// and one pulled far to a side misses. With a single knife, that one miss is enough to fail it.
const char* ONE_APPLE =
    R"({"knifeCount": 1, "knifeDuration": 2, "objects": [{"type": "Apple", "position": [0, 1.5, 12]}]})";

// Gives each test its own folder and runs the game as a separate process in it. The runs of one
// test share prefs.json, so progress carries over from one to the next unless the test deletes it.
// Everything is judged afterwards, from the output, the trace and the stored record.
class GameFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes running side by side out
        // of each other's records.
        dir = fs::temp_directory_path() /
            ("knifeline-flow-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Run reads it. The folder must already exist, and SetUp makes only levels/.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    // The shared options go after the caller's. A test that needs the traces of two runs passes a
    // different name for each.
    ProcessRun Run(std::vector<std::string> args, const std::string& trace = "trace.jsonl") const {
        args.insert(args.end(), {"--headless", "--no-loader", "--prefs", Path("prefs.json"), "--trace", Path(trace)});
        return ProcessRun::Of(args, Path("output.txt"));
    }
    // Each line is one JSON record. A line that doesn't parse throws and fails the test, while a
    // missing file gives an empty list, so check the size before indexing.
    std::vector<json> Trace(const std::string& name = "trace.jsonl") const {
        std::vector<json> out;
        std::ifstream in(Path(name));
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    // Picks the records of one kind in trace order. Kinds carry their label in different fields,
    // so the name may match "name", "text" or "state"; an empty name takes the whole kind. Each
    // record must have a "kind", as the lookup on a const object doesn't add a missing key.
    static std::vector<json> Kind(const std::vector<json>& trace, const std::string& kind,
                                  const std::string& name = "") {
        std::vector<json> out;
        for (const auto& r : trace)
            if (r["kind"] == kind &&
                (name.empty() || r.value("name", "") == name || r.value("text", "") == name ||
                 r.value("state", "") == name))
                out.push_back(r);
        return out;
    }
    // The record is JSON text kept as a string inside the preferences. Parsing without exceptions
    // turns broken text into a value that is not an object, so a store that fails to load, a
    // damaged record and one without a level all come back as -1.
    int StoredLevel() const {
        engine::PreferenceStore store(Path("prefs.json"));
        if (!store.Load()) return -1;
        auto record = json::parse(store.GetString("PlayerData", "{}"), nullptr, false);
        return record.is_object() ? record.value("level", -1) : -1;
    }
    fs::path dir;
};

} // namespace

TEST_F(GameFlow, TheBotGoesThroughTheScreensOfTwentyLevelsFromAFreshRecord) {
    auto r = Run({"--bot", "--levels", "20", "--seed", "1", "--seconds", "900"});
    ASSERT_EQ(r.status, 0) << r.output;
    int cleared = 0;
    // The colon right after the number keeps level 1 from being found in the line of level 10 or
    // 11.
    for (int level = 1; level <= 20; ++level)
        cleared += r.output.find("Level " + std::to_string(level) + ": cleared") != std::string::npos;
    EXPECT_EQ(cleared, 20) << r.output;
    EXPECT_NE(r.output.find("Bot: 20 levels played, 20 cleared, 0 failed"), std::string::npos);
    const auto trace = Trace();
    // Each level: play click, 0.5 s later the start; the clear, 0.5 s later the
    // complete screen; the continue click, 0.5 s later the next level.
    const auto clicks = Kind(trace, "event", "HomeUI.Events.OnPlayButtonClick");
    const auto starts = Kind(trace, "event", "GameController.Events.DoStartLevel");
    const auto clears = Kind(trace, "event", "GameController.Events.OnLevelClear");
    const auto continues = Kind(trace, "event", "CompleteUI.Events.OnContinueButtonClick");
    const auto nexts = Kind(trace, "event", "GameController.Events.DoNextLevel");
    ASSERT_EQ(clicks.size(), 20u);
    ASSERT_EQ(starts.size(), 20u);
    ASSERT_EQ(nexts.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_NEAR(starts[i]["time"].get<double>() - clicks[i]["time"].get<double>(), 0.5, 0.02);
        EXPECT_NEAR(nexts[i]["time"].get<double>() - continues[i]["time"].get<double>(), 0.5, 0.02);
    }
    // A screen's records are not all shows, so only that action is counted.
    std::vector<json> completeShows;
    for (const auto& s : Kind(trace, "screen", "CompleteUI"))
        if (s["action"] == "show") completeShows.push_back(s);
    ASSERT_EQ(completeShows.size(), 20u);
    EXPECT_NEAR(completeShows[0]["time"].get<double>() - clears[0]["time"].get<double>(), 0.5, 0.02);
    EXPECT_EQ(Kind(trace, "event", "GameController.Events.DoStartHome").size(), 21u)
        << "the launch and every next level";
    EXPECT_EQ(Kind(trace, "analytics").size(), 40u) << "a start and a complete per level";
    EXPECT_EQ(Kind(trace, "publisher").size(), 40u);
    EXPECT_EQ(StoredLevel(), 21) << "the quit saves the level reached";
}

// Both runs use the same prefs.json. Three clears take a fresh record from level 1 to 4, and the
// second run has to begin there.
TEST_F(GameFlow, ProgressPersistsAcrossRuns) {
    auto first = Run({"--bot", "--levels", "3", "--seed", "3", "--seconds", "300"});
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(StoredLevel(), 4);
    auto second = Run({"--bot", "--levels", "1", "--seed", "3", "--seconds", "300"});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("Level 4: cleared"), std::string::npos) << second.output;
}

TEST_F(GameFlow, AFailedLevelShowsTheFailScreenAndRetryReplaysIt) {
    // Both levels have the same content, so only the index in the trace can tell a replay of the
    // first from a step on to the second.
    Write("levels/01.json", ONE_APPLE);
    Write("levels/02.json", ONE_APPLE);
    // Each line is a time in seconds, a command and its arguments. The press at 2.6 leaves room
    // for the start that follows the play click by 0.5 s, and the retry comes 3.6 s after the
    // release, well beyond the knife's duration of 2.
    Write("fail.txt",
          "1.0 tap PlayButton\n"
          "2.6 down 540 700\n2.7 move 300 700\n2.8 move 200 700\n2.9 up\n" // far off to the left
          "6.5 tap RetryButton\n"
          "8.5 quit\n");
    auto r = Run({"--levels-dir", Path("levels"), "--script", Path("fail.txt")});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto trace = Trace();
    EXPECT_EQ(Kind(trace, "event", "GameController.Events.OnDied").size(), 1u);
    EXPECT_EQ(Kind(trace, "sound", "Doong").size(), 1u);
    bool failShown = false;
    for (const auto& s : Kind(trace, "screen", "FailUI")) failShown |= s["action"] == "show";
    EXPECT_TRUE(failShown);
    EXPECT_EQ(Kind(trace, "event", "FailUI.Events.OnRetryButtonClick").size(), 1u);
    const auto levels = Kind(trace, "level");
    ASSERT_EQ(levels.size(), 2u);
    // The trace counts levels from 0 and the stored record from 1, so index 0 here and a stored
    // level of 1 below both mean the first level.
    EXPECT_EQ(levels[0]["index"], 0);
    EXPECT_EQ(levels[1]["index"], 0) << "a retry reloads the same level";
    EXPECT_EQ(StoredLevel(), 1);
}

TEST_F(GameFlow, AScriptedThrowRunsTheSpineAndFocusLossSaves) {
    Write("levels/01.json", ONE_APPLE);
    // The drag goes 20 to the right and comes back to 540, where it began, so the knife still
    // leaves straight for the apple.
    Write("throw.txt",
          "1.0 tap PlayButton\n"
          "2.6 down 540 700\n2.7 move 560 700\n2.8 move 540 700\n2.9 up\n"
          "4.0 focus-out\n4.5 focus-in\n"
          "5.0 quit\n");
    auto r = Run({"--levels-dir", Path("levels"), "--script", Path("throw.txt")});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto trace = Trace();
    ASSERT_EQ(Kind(trace, "event", "GameControllerBase.Events.OnGameLaunch").size(), 1u);
    EXPECT_EQ(Kind(trace, "state", "Playing").size(), 1u);
    EXPECT_GE(Kind(trace, "object", "Knife").size(), 1u) << "the knife taken into the hand";
    EXPECT_EQ(Kind(trace, "sound", "KnifeSwing").size(), 1u) << "the throw";
    EXPECT_EQ(Kind(trace, "event", "Target.Events.OnTargetClear").size(), 1u);
    EXPECT_EQ(Kind(trace, "event", "GameController.Events.OnLevelClear").size(), 1u);
    // Exactly two saves also means that neither the clear nor the return of focus writes one.
    EXPECT_EQ(Kind(trace, "log", "[PlayerDataManager] Player Data Saved.").size(), 2u) << "focus-out and quit";
}

TEST_F(GameFlow, AfterAKillTheLastFocusOutSaveIsLoaded) {
    Write("levels/01.json", ONE_APPLE);
    Write("levels/02.json", ONE_APPLE);
    // The next level follows the continue click by 0.5 s, at about 4.5, so the level has already
    // been raised when the focus-out at 5.5 saves it.
    Write("kill.txt",
          "1.0 tap PlayButton\n"
          "2.6 down 540 700\n2.9 up\n"
          "4.0 tap ContinueButton\n"
          "5.5 focus-out\n5.6 focus-in\n"
          "6.0 kill\n");
    auto r = Run({"--levels-dir", Path("levels"), "--script", Path("kill.txt")});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(StoredLevel(), 2) << "the continue raised the level and the focus-out saved it";
    // A trace of its own keeps the killed run's level records out of the count. Index 1 is
    // levels/02.json, the stored level 2.
    auto next = Run({"--levels-dir", Path("levels"), "--seconds", "1"}, "next.jsonl");
    ASSERT_EQ(next.status, 0) << next.output;
    const auto levels = Kind(Trace("next.jsonl"), "level");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]["index"], 1);
}

TEST_F(GameFlow, TheSameSeedAndInputGiveTheSameRun) {
    auto a = Run({"--bot", "--levels", "2", "--seed", "7", "--seconds", "120"}, "a.jsonl");
    // Without this the second run would start from the progress of the first and the traces could
    // not match. The backup goes too, so that nothing of the first run's record is left.
    fs::remove(Path("prefs.json"));
    fs::remove(Path("prefs.json.bak"));
    auto b = Run({"--bot", "--levels", "2", "--seed", "7", "--seconds", "120"}, "b.jsonl");
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    auto ta = Trace("a.jsonl"), tb = Trace("b.jsonl");
    ASSERT_EQ(ta.size(), tb.size());
    for (std::size_t i = 0; i < ta.size(); ++i) {
        // Dates in the record differ between runs; everything else is the same frame for frame.
        if (ta[i]["kind"] == "log" && ta[i]["text"].get<std::string>().find("Played") != std::string::npos) continue;
        // Whole records are compared, times included, so a new trace field that depends on the
        // clock or the machine would break this test.
        ASSERT_EQ(ta[i], tb[i]) << "record " << i;
    }
}

TEST_F(GameFlow, TheLoaderHandsOverThreeSecondsAfterLoading) {
    // Built by hand because Run adds --no-loader. Six seconds cover the first second's wait, the
    // loading and the three seconds before the launch.
    std::vector<std::string> args = {"--headless", "--seconds",        "6", "--prefs", Path("prefs.json"),
                                     "--trace",    Path("trace.jsonl")};
    auto r = ProcessRun::Of(args, Path("output.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    const auto trace = Trace();
    const auto loaded = Kind(trace, "log", "[Loader] Loading complete");
    const auto launch = Kind(trace, "event", "GameControllerBase.Events.OnGameLaunch");
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_EQ(launch.size(), 1u);
    EXPECT_GT(loaded[0]["time"].get<double>(), 1.0) << "the loader waits a second first";
    EXPECT_NEAR(launch[0]["time"].get<double>() - loaded[0]["time"].get<double>(), 3.0, 0.05);
    EXPECT_EQ(Kind(trace, "event", "GameController.Events.DoStartHome").size(), 1u);
    const auto progress = Kind(trace, "loader");
    // Several records, from near 0 up to 1, show that progress is reported along the way and not
    // just at the end.
    ASSERT_GE(progress.size(), 5u);
    EXPECT_LT(progress.front()["progress"].get<double>(), 0.1);
    EXPECT_NEAR(progress.back()["progress"].get<double>(), 1.0, 1e-3);
}
