// The windowed game on a virtual X display as `make play` starts it (the
// loader first), played with the system's own mouse (XTEST events through
// xdotool): the play button, a drag and release that throws, the complete
// panel's continue, a wide throw and the fail screen's retry, then the end of
// the process as the window system ends it. Every step waits for the trace line that shows
// the game took it, so a slow machine only makes the run longer.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <nlohmann/json.hpp>
#include "engine/platform/PreferenceStore.h"
#include "tests/app/ProcessRun.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string d; std::getline(dirs, d, ':');)
        if (!d.empty() && ::access((fs::path(d) / tool).c_str(), X_OK) == 0) return true;
    return false;
}

class MouseRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
        dir = fs::temp_directory_path() / ("knifeline-mouse-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
        std::ofstream(dir / "levels/01.json")
            << R"({"knifeCount": 1, "knifeDuration": 2, "objects": [{"type": "Apple", "position": [0, 1.5, 12]}]})";
        std::ofstream(dir / "levels/02.json")
            << R"({"knifeCount": 1, "knifeDuration": 1, "objects": [{"type": "Apple", "position": [0, 1.5, 12]}]})";
        SaveEnv("DISPLAY");
        SaveEnv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_VIDEODRIVER");
        ASSERT_TRUE(StartDisplay()) << "the virtual display did not start";
    }
    void TearDown() override {
        if (game > 0) {
            ::kill(game, SIGKILL);
            ProcessRun::Wait(game);
        }
        if (xvfb > 0) {
            ::kill(xvfb, SIGTERM);
            ProcessRun::Wait(xvfb);
        }
        for (auto& [name, value] : savedEnv)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        if (!dir.empty()) fs::remove_all(dir);
    }

    void SaveEnv(const std::string& name) {
        const char* v = std::getenv(name.c_str());
        savedEnv.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }

    // A display of its own, tall enough for the portrait window, numbered by
    // the server itself so parallel runs never collide.
    bool StartDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        xvfb = ProcessRun::Start({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1400x24", "-nolisten", "tcp"},
                                 Path("xvfb.log"), fds[1]);
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (xvfb > 0 && ::poll(&p, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return false;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs xdotool and returns what it printed; a call that hangs (a busy
    // display server) is ended after 20 s, so the test fails instead of waiting.
    std::string Xdo(const std::vector<std::string>& args) const {
        std::vector<std::string> all{"timeout", "20", "xdotool"};
        all.insert(all.end(), args.begin(), args.end());
        ProcessRun::Wait(ProcessRun::Start(all, Path("xdo.out")));
        return Read("xdo.out");
    }

    // Window pixels from its top-left to the display's.
    void MoveTo(int x, int y) const { Xdo({"mousemove", std::to_string(windowX + x), std::to_string(windowY + y)}); }
    void Click(int x, int y) const {
        MoveTo(x, y);
        Xdo({"mousedown", "1"});
        std::this_thread::sleep_for(100ms);
        Xdo({"mouseup", "1"});
    }
    // Press, a drag to `aimX` (straight ahead by default), release.
    void Throw(int aimX = 270) const {
        MoveTo(270, 870);
        Xdo({"mousedown", "1"});
        for (int x : {266, 274, (270 + aimX) / 2, aimX}) {
            std::this_thread::sleep_for(60ms);
            MoveTo(x, 870);
        }
        std::this_thread::sleep_for(60ms);
        Xdo({"mouseup", "1"});
    }

    // Whether `count` trace lines hold every fragment.
    bool Traced(const std::vector<std::string>& fragments, int count = 1) const {
        std::ifstream in(Path("trace.jsonl"));
        int found = 0;
        for (std::string line; std::getline(in, line);) {
            bool all = true;
            for (const auto& f : fragments) all = all && line.find(f) != std::string::npos;
            found += all;
        }
        return found >= count;
    }
    // Repeats `act` (may be empty) until the trace shows `fragments`, giving
    // each try a few seconds to show before the next: an input the game took
    // is never sent twice, since a second click could land on the next screen.
    bool Until(const std::vector<std::string>& fragments, const std::function<void()>& act, int count = 1) const {
        const auto end = std::chrono::steady_clock::now() + 90s;
        while (std::chrono::steady_clock::now() < end) {
            if (act) act();
            const auto next = std::chrono::steady_clock::now() + (act ? 4s : 90s);
            while (std::chrono::steady_clock::now() < std::min(next, end)) {
                if (Traced(fragments, count)) return true;
                std::this_thread::sleep_for(100ms);
            }
        }
        return Traced(fragments, count);
    }

    // Reads the window's place on the display, trying for up to 60 s.
    bool FindWindow() {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end) {
            std::istringstream where(
                Xdo({"search", "--onlyvisible", "--name", "Knifeline", "getwindowgeometry", "--shell"}));
            bool found = false;
            for (std::string line; std::getline(where, line);) {
                if (line.rfind("X=", 0) == 0) windowX = std::stoi(line.substr(2)), found = true;
                if (line.rfind("Y=", 0) == 0) windowY = std::stoi(line.substr(2));
            }
            if (found) return true;
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }

    int StoredLevel() const {
        engine::PreferenceStore store(Path("prefs.json"));
        if (!store.Load()) return -1;
        auto record = nlohmann::json::parse(store.GetString("PlayerData", "{}"), nullptr, false);
        return record.is_object() ? record.value("level", -1) : -1;
    }

    fs::path dir;
    pid_t xvfb = -1, game = -1;
    int windowX = 0, windowY = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv;
};

} // namespace

TEST_F(MouseRun, AMouseClearsALevelFailsTheNextRetriesItAndTheEndOfTheProcessSavesIt) {
    game = ProcessRun::Start({KNIFELINE_BINARY, "--levels-dir", Path("levels"), "--prefs", Path("prefs.json"),
                              "--trace", Path("trace.jsonl")},
                             Path("game.log"));
    ASSERT_GT(game, 0);
    ASSERT_TRUE(Until({R"("action":"show")", R"("name":"HomeUI")"}, nullptr)) << "the loader never handed over";
    ASSERT_TRUE(FindWindow()) << "the game's window never showed on the display; windows of that name: "
                              << Xdo({"search", "--name", "Knifeline"}) << "\ngame log:\n"
                              << Read("game.log");

    // The play button, low in the middle of the home screen; each input waits
    // for the game's own report of it.
    const std::vector<std::string> play = {"HomeUI.Events.OnPlayButtonClick"}, swing = {R"("name":"KnifeSwing")"};
    ASSERT_TRUE(Until(play, [&] { Click(270, 870); })) << "the play button never took the click";
    ASSERT_TRUE(Until({R"("state":"Playing")"}, nullptr));
    ASSERT_TRUE(Until(swing, [&] { Throw(); })) << "no throw";
    ASSERT_TRUE(Until({"GameController.Events.OnLevelClear"}, nullptr)) << "the throw did not clear the apple";
    ASSERT_TRUE(Until({R"("action":"show")", R"("name":"CompleteUI")"}, nullptr));
    ASSERT_TRUE(Until({"CompleteUI.Events.OnContinueButtonClick"}, [&] { Click(270, 755); }))
        << "continue never took the click";
    ASSERT_TRUE(Until({"GameController.Events.DoNextLevel"}, nullptr));

    // The second level's only knife thrown wide: the fail screen, and its
    // retry plays the same level again.
    ASSERT_TRUE(Until({R"("action":"show")", R"("name":"HomeUI")"}, nullptr, 2));
    ASSERT_TRUE(Until(
        play, [&] { Click(270, 870); }, 2));
    ASSERT_TRUE(Until({R"("state":"Playing")"}, nullptr, 2));
    ASSERT_TRUE(Until(
        swing, [&] { Throw(60); }, 2));
    ASSERT_TRUE(Until({R"("action":"show")", R"("name":"FailUI")"}, nullptr))
        << "the wide throw did not fail the level";
    ASSERT_TRUE(Until({"FailUI.Events.OnRetryButtonClick"}, [&] { Click(270, 710); })) << "retry never took the click";
    ASSERT_TRUE(Until({R"("kind":"level")", R"("index":1)"}, nullptr, 2)) << "the retry reloads the second level";

    // The window system ends the game (a session's end, Ctrl+C in its
    // terminal): it quits as from the window's close, saving the record.
    ::kill(game, SIGTERM);
    const int status = ProcessRun::Wait(game);
    game = -1;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(StoredLevel(), 2);
    const std::string text = Read("game.log");
    EXPECT_NE(text.find("[PlayerDataManager] Player Data Saved."), std::string::npos) << text;
}
