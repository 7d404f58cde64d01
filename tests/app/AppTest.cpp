// A run of the app in this process, windowed (SDL's offscreen driver) or
// headless: what it makes of the platform's address opening, and which of its
// files a process it starts can see.
#include "app/App.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/core/StaticResets.h"
#include "engine/platform/PlatformServices.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* ADDRESS = "https://play.example.com/knifeline?from=review&x=$(id)";

class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StaticResets::ResetAll();
        dir = fs::temp_directory_path() / ("knifeline-app-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        // The system's opener, as a desktop has it on PATH: it notes its argument and the files it holds open.
        const fs::path opener = dir / "bin" / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << (dir / "opened.tmp").string()
                              << "'\nls -l /proc/$$/fd/ >> '" << (dir / "opened.tmp").string() << "'\nmv '"
                              << (dir / "opened.tmp").string() << "' '" << (dir / "opened.txt").string() << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        ::setenv("PATH", ((dir / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    void TearDown() override {
        engine::StaticResets::ResetAll();
        fs::remove_all(dir);
    }
    AppOptions Options(bool headless) const {
        AppOptions o;
        o.headless = headless;
        o.noLoader = true;
        o.seconds = 0.3;
        o.prefs = (dir / "data" / "prefs.json").string();
        o.trace = (dir / "trace.jsonl").string();
        o.logFile = (dir / "log.txt").string();
        return o;
    }
    // What the opener noted, once it has run; empty when it never ran.
    std::string Opened(std::chrono::milliseconds wait) const {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (!fs::exists(dir / "opened.txt") && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "opened.txt");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    fs::path dir;
};

} // namespace

TEST_F(AppRun, AWindowedRunOpensAddressesInTheSystemsBrowser) {
    App app(Options(false));
    const int status = app.Run();
    if (status != 0) GTEST_SKIP() << "no window or GL context here";
    // A report, so the reports file is open too when the opener starts.
    engine::PlatformServices::publisher().GameStarted("1");
    auto opened = engine::PlatformServices::addressOpener().Open(ADDRESS);
    ASSERT_TRUE(opened) << opened.Error();
    const std::string noted = Opened(std::chrono::seconds(10));
    ASSERT_FALSE(noted.empty()) << "the opener never ran";
    EXPECT_EQ(noted.substr(0, noted.find('\n')), ADDRESS) << "one argument, as given, through no shell";
    // The game's own files stay the game's.
    for (const char* file : {"trace.jsonl", "log.txt", "publisher-reports.jsonl", "prefs.json"})
        EXPECT_EQ(noted.find(file), std::string::npos) << file << " is open in the opener:\n" << noted;
}

TEST_F(AppRun, AHeadlessRunOnlyRecordsTheAddress) {
    App app(Options(true));
    ASSERT_EQ(app.Run(), 0);
    auto opened = engine::PlatformServices::addressOpener().Open(ADDRESS);
    ASSERT_TRUE(opened) << opened.Error();
    EXPECT_EQ(engine::PlatformServices::addressOpener().Opened(), std::vector<std::string>{ADDRESS});
    EXPECT_EQ(Opened(std::chrono::milliseconds(300)), "") << "nothing is started";
}
