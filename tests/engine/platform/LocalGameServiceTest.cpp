#include "engine/platform/LocalGameService.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/TextFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class LocalGameServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace::Reset();
        // Capture has to be on for Social to find records in Trace::Captured.
        Trace::SetCapture(true);
        Log::Reset();
        Log::SetStderrEnabled(false);
        // Errors are kept apart from all other log types, so a test can assert that nothing went
        // wrong without filtering.
        Log::AddListener([this](const std::string& text, const std::string&, LogType type) {
            (type == LogType::Error ? errors : infos).push_back(text);
        });
        // The process id and test name keep tests running in parallel out of each other's folder.
        // The folder is removed first in case an earlier process with the same id left one behind.
        dir = fs::temp_directory_path() /
            ("knifeline-social-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        Trace::Reset();
        Log::Reset();
        fs::remove_all(dir);
    }
    std::string StorePath() const { return (dir / "game-service.json").string(); }
    std::vector<nlohmann::json> Social() const {
        std::vector<nlohmann::json> out;
        for (const auto& r : Trace::Captured())
            if (r["kind"] == "social") out.push_back(r);
        return out;
    }
    static bool SignIn(LocalGameService& service) {
        // Starting from false means that a callback that is never called also counts as a failed
        // sign-in. The reference capture relies on Authenticate answering before it returns.
        bool answer = false;
        service.Authenticate([&](bool ok) { answer = ok; });
        return answer;
    }

    fs::path dir;
    std::vector<std::string> infos, errors;
};

} // namespace

TEST_F(LocalGameServiceTest, SignInSucceedsOnlyWithAProfile) {
    LocalGameService none(std::nullopt);
    EXPECT_FALSE(SignIn(none));
    EXPECT_FALSE(none.IsAuthenticated());
    EXPECT_EQ(none.PlayerId(), "");
    // An empty player id is treated like having no profile, even with a user name present.
    LocalGameService emptyId(LocalGameService::Profile{"", "Nobody"});
    EXPECT_FALSE(SignIn(emptyId));

    LocalGameService local;
    EXPECT_FALSE(local.IsAuthenticated()) << "nobody is signed in before asking";
    EXPECT_EQ(local.UserName(), "");
    EXPECT_TRUE(SignIn(local));
    EXPECT_EQ(local.PlayerId(), LocalGameService::DEFAULT_PLAYER_ID);
    EXPECT_EQ(local.UserName(), LocalGameService::DEFAULT_USER_NAME);
    local.SetProfile(LocalGameService::Profile{"p2", "Ana"});
    EXPECT_FALSE(local.IsAuthenticated()) << "a new profile signs out";

    auto social = Social();
    // One record for each of the three sign-in attempts: no profile, empty id, then the default
    // profile at index 2. Changing the profile adds none.
    ASSERT_EQ(social.size(), 3u);
    EXPECT_EQ(social[0]["op"], "signIn");
    EXPECT_EQ(social[0]["success"], false);
    EXPECT_EQ(social[2]["success"], true);
    EXPECT_EQ(social[2]["player"], "local-player");
}

TEST_F(LocalGameServiceTest, ReportsRefuseWhileSignedOutOrForBadIdentifiers) {
    LocalGameService service(LocalGameService::Profile{"p1", "Ana"}, StorePath());
    std::vector<bool> answers;
    auto record = [&](bool ok) { answers.push_back(ok); };
    // The first two reports are refused because nobody has signed in yet, although their
    // identifiers are fine. The four after sign-in fail on their arguments: an empty, spaced or
    // 300-character identifier, and a progress that is not a number.
    service.ReportScore(10, "board", record);
    service.ReportProgress("first", 100, record);
    ASSERT_TRUE(SignIn(service));
    service.ReportScore(10, "", record);
    service.ReportScore(10, "has space", record);
    service.ReportScore(10, std::string(300, 'x'), record);
    service.ReportProgress("first", std::numeric_limits<double>::quiet_NaN(), record);
    // Comparing the whole list also proves that each report answered exactly once.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, false, false, false}));
    EXPECT_FALSE(fs::exists(StorePath())) << "nothing was stored";
    EXPECT_FALSE(service.BestScore("board"));
}

TEST_F(LocalGameServiceTest, KeepsTheBestScoreAndHighestProgressAcrossRuns) {
    {
        LocalGameService service(LocalGameService::Profile{"p1", "Ana"}, StorePath());
        ASSERT_TRUE(SignIn(service));
        std::vector<bool> answers;
        auto record = [&](bool ok) { answers.push_back(ok); };
        service.ReportScore(120, "board", record);
        // A lower score is still a successful report; it just does not replace the 120.
        service.ReportScore(80, "board", record);
        // The first score on a board is stored even when negative, so a missing record must not be
        // treated as a best of 0.
        service.ReportScore(-5, "other", record);
        service.ReportProgress("first", 40, record);
        service.ReportProgress("first", 20, record);
        // Progress is a percentage and is capped, so 250 is stored as 100.
        service.ReportProgress("big", 250, record);
        EXPECT_EQ(answers, std::vector<bool>(6, true));
        EXPECT_EQ(service.BestScore("board"), 120);
        EXPECT_EQ(service.Progress("first"), 40.0);
        EXPECT_EQ(service.Progress("big"), 100.0);
    }
    LocalGameService other(LocalGameService::Profile{"p2", "Bo"}, StorePath());
    ASSERT_TRUE(SignIn(other));
    EXPECT_FALSE(other.BestScore("board")) << "records belong to their player";
    // The callback may be null. This save must also carry over p1's records, which the next
    // service reads back from the same file.
    other.ReportScore(7, "board", nullptr);

    LocalGameService again(LocalGameService::Profile{"p1", "Ana"}, StorePath());
    EXPECT_FALSE(again.BestScore("board")) << "nothing before sign-in";
    ASSERT_TRUE(SignIn(again));
    EXPECT_EQ(again.BestScore("board"), 120);
    EXPECT_EQ(again.BestScore("other"), -5);
    EXPECT_EQ(again.Progress("first"), 40.0);
    auto stored = JsonReader::ReadFile(StorePath());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.Value()["players"]["p2"]["scores"]["board"], 7) << "the other player's entry survives";

    auto social = Social();
    ASSERT_GE(social.size(), 3u);
    // Index 0 is the sign-in, so the first score report is at index 1.
    EXPECT_EQ(social[1]["op"], "score");
    EXPECT_EQ(social[1]["leaderboard"], "board");
    EXPECT_EQ(social[1]["score"], 120);
    EXPECT_EQ(social[1]["success"], true);
}

TEST_F(LocalGameServiceTest, ADamagedStoreIsReportedKeptAsideAndReplaced) {
    const std::string damaged = "{\"players\": {\"p1\": {\"scores\": {\"board\": \"lots\", \"ok\": 5}}}, broken";
    // Reads raw bytes, since the damaged text cannot be parsed and has to be compared exactly.
    const auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Two runs in turn find a damaged store: each damaged file survives under its own name.
    for (const std::string kept : {".rejected-1", ".rejected-2"}) {
        // Adding the suffix makes the two damaged files differ, so the test would notice if the
        // second took the place of the first.
        std::ofstream(StorePath()) << damaged << kept;
        LocalGameService service(LocalGameService::Profile{"p1", "Ana"}, StorePath());
        // The list spans both rounds; clearing it lets each round expect exactly one error.
        errors.clear();
        ASSERT_TRUE(SignIn(service));
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(errors[0].rfind("[LocalGameService] Cannot read ", 0), 0u) << errors[0];
        EXPECT_EQ(read(StorePath()), damaged + kept) << "signing in alone writes nothing";
        bool ok = false;
        // The first save after a failed read moves the damaged file aside, then writes a new store
        // in its place.
        service.ReportScore(3, "board", [&](bool answer) { ok = answer; });
        EXPECT_TRUE(ok);
        EXPECT_EQ(read(StorePath() + kept), damaged + kept);
        EXPECT_EQ(nlohmann::json::parse(read(StorePath()))["players"]["p1"]["scores"]["board"], 3);
        service.ReportScore(4, "board", {});
        EXPECT_EQ(read(StorePath() + kept), damaged + kept) << "kept once, not at every save";
        // The next free number must stay unused, which shows that the second save did not set the
        // new, good store aside.
        EXPECT_FALSE(fs::exists(StorePath() + (kept == ".rejected-1" ? ".rejected-2" : ".rejected-3")));
    }

    // This store parses, so it is read entry by entry: the text score is dropped, its neighbour 5
    // survives, and the progress of 150 is capped at 100.
    std::ofstream(StorePath())
        << R"({"players": {"p1": {"scores": {"board": "lots", "ok": 5}, "achievements": {"a": 150}}}})";
    LocalGameService partial(LocalGameService::Profile{"p1", "Ana"}, StorePath());
    ASSERT_TRUE(SignIn(partial));
    EXPECT_FALSE(partial.BestScore("board")) << "a value of the wrong type is skipped";
    EXPECT_EQ(partial.BestScore("ok"), 5);
    EXPECT_EQ(partial.Progress("a"), 100.0);
}

TEST_F(LocalGameServiceTest, AStoreThatCannotBeWrittenFailsTheReport) {
    // A regular file stands where the store's folder should be, so the save fails even for root,
    // which permission bits would not stop.
    std::ofstream(dir / "file") << "x";
    LocalGameService service(LocalGameService::Profile{"p1", "Ana"}, (dir / "file" / "game-service.json").string());
    ASSERT_TRUE(SignIn(service));
    // Starting from true means that the false below can only come from the callback.
    bool ok = true;
    service.ReportScore(3, "board", [&](bool answer) { ok = answer; });
    EXPECT_FALSE(ok);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().rfind("[LocalGameService] Cannot save the game service records: ", 0), 0u) << errors.back();
}

TEST_F(LocalGameServiceTest, ShowAchievementsListsTheSignedInPlayersProgress) {
    // Without a path the records live in memory only, which is enough for listing them.
    LocalGameService service(LocalGameService::Profile{"p1", "Ana"});
    // While signed out the call logs nothing, so only the two later calls add a line.
    service.ShowAchievements();
    EXPECT_TRUE(infos.empty());
    ASSERT_TRUE(SignIn(service));
    service.ShowAchievements();
    service.ReportProgress("first", 100, nullptr);
    service.ReportProgress("half", 50.5, nullptr);
    service.ShowAchievements();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0], "[LocalGameService] Achievements of Ana : none");
    EXPECT_EQ(infos[1], "[LocalGameService] Achievements of Ana : first 100% half 50.5%");
}

TEST_F(LocalGameServiceTest, TheStoreSitsBesideThePreferences) {
    EXPECT_EQ(LocalGameService::PathBeside("/data/knifeline/prefs.json"), "/data/knifeline/game-service.json");
    // A bare file name has no folder part, so the current folder is written out as "./".
    EXPECT_EQ(LocalGameService::PathBeside("prefs.json"), "./game-service.json");
    PlatformServices::Reset();
    EXPECT_NE(dynamic_cast<LocalGameService*>(&PlatformServices::gameService()), nullptr) << "the desktop default";
    PlatformServices::Reset();
}

TEST_F(LocalGameServiceTest, SigningInClearsWhatAKilledSaveLeftBesideTheStore) {
    // Forking a child that exits at once, and waiting for it, yields a process id that belonged to
    // a real process and is now free. _exit keeps the child from running the test program's exit
    // handlers.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The temporary name carries the id of the process that wrote it. With that process gone the
    // file is a leftover, and signing in removes it.
    const fs::path leftover = StorePath() + ".tmp-" + std::to_string(child) + "-0";
    std::ofstream(leftover) << "{\"players\": ";
    LocalGameService service(LocalGameService::Profile{"p1", "Ana"}, StorePath());
    ASSERT_TRUE(SignIn(service));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(errors.empty()) << "no store yet is no error";
}
