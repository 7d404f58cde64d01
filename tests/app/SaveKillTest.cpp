// A process killed (SIGKILL) at random moments while it saves the record over
// and over never leaves a store that fails to load, nor one older than the last
// save it completed, nor temporary files that pile up: the next save or start
// removes those whose writers are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/JsonReader.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/managers/PlayerData.h"
#include "framework/managers/PlayerDataManager.h"

extern char** environ;

namespace fs = std::filesystem;
using Frameworks::Managers::PlayerData;
using Frameworks::Managers::PlayerDataManager;

namespace {

constexpr int ROUNDS = 40;
constexpr unsigned SEED = 20240611;
// After the first completed save, the kill lands up to this much later: several saves' worth.
constexpr int MAX_EXTRA_MICROSECONDS = 40000;

struct Round {
    std::vector<long> saves; // counts the hammer reported, in order
    int status = 0;
    std::string errors;
};

class SaveKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("knifeline-savekill-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        prefs = (folder / "data" / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Starts the hammer, waits for its first completed save, lets it run `extra` longer, kills it.
    Round RunAndKill(std::chrono::microseconds extra) {
        Round round;
        int out[2];
        if (::pipe(out) != 0) {
            ADD_FAILURE() << "pipe";
            return round;
        }
        const std::string errorFile = (folder / "hammer.err").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::string program = std::string(KNIFELINE_HELPER_DIR) + "/SaveHammer";
        std::vector<char*> argv{program.data(), prefs.data(), nullptr};
        pid_t pid = -1;
        const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            ::close(out[0]);
            ADD_FAILURE() << "cannot start " << program;
            return round;
        }

        std::string text;
        auto readSome = [&](int timeoutMs) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return false;
            char buffer[4096];
            ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) return false;
            text.append(buffer, static_cast<std::size_t>(n));
            return true;
        };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < giveUp)
            if (!readSome(100) && ::waitpid(pid, &round.status, WNOHANG) == pid) {
                pid = -1;
                break;
            }
        if (pid > 0) {
            const auto killAt = std::chrono::steady_clock::now() + extra;
            while (std::chrono::steady_clock::now() < killAt) {
                auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(killAt - std::chrono::steady_clock::now());
                readSome(static_cast<int>(std::max<long>(0, left.count())));
            }
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &round.status, 0);
        }
        while (readSome(1000)) {}
        ::close(out[0]);

        std::istringstream lines(text);
        std::string line;
        // A line without its newline was cut by the kill; its save did complete, but it cannot be read.
        while (std::getline(lines, line) && !lines.eof()) round.saves.push_back(std::stol(line));
        std::ifstream errors(errorFile);
        std::getline(errors, round.errors, '\0');
        return round;
    }

    // bestScore of the stored record, or a failure naming what did not load.
    ::testing::AssertionResult StoredCount(const std::string& path, long& count) const {
        engine::PreferenceStore store(path);
        engine::Result<void> loaded = store.Load();
        if (!loaded) return ::testing::AssertionFailure() << path << " does not load: " << loaded.Error();
        if (!store.Warning().empty()) return ::testing::AssertionFailure() << path << ": " << store.Warning();
        if (!store.HasKey(PlayerDataManager::STORE_KEY))
            return ::testing::AssertionFailure() << path << " has no record";
        auto parsed =
            engine::JsonReader::Parse(store.GetString(PlayerDataManager::STORE_KEY),
                                      {PlayerDataManager::MAX_RECORD_BYTES, PlayerDataManager::MAX_RECORD_DEPTH});
        if (!parsed) return ::testing::AssertionFailure() << path << ": record does not parse: " << parsed.Error();
        PlayerData record;
        if (auto read = record.ReadFields(parsed.Value()); !read)
            return ::testing::AssertionFailure() << path << ": record refused: " << read.Error();
        count = record.bestScore;
        return ::testing::AssertionSuccess();
    }

    std::vector<fs::path> TemporaryFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(fs::path(prefs).parent_path()))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos) files.push_back(entry.path());
        return files;
    }

    fs::path folder;
    std::string prefs;
};

} // namespace

TEST_F(SaveKillTest, KilledMidSaveKeepsTheLastCompletedSave) {
    std::mt19937 random(SEED);
    std::uniform_int_distribution<int> extra(0, MAX_EXTRA_MICROSECONDS);
    long lastReported = 0;
    int unreported = 0;
    for (int i = 0; i < ROUNDS; ++i) {
        SCOPED_TRACE("round " + std::to_string(i) + ", seed " + std::to_string(SEED));
        Round round = RunAndKill(std::chrono::microseconds(extra(random)));
        ASSERT_TRUE(WIFSIGNALED(round.status) && WTERMSIG(round.status) == SIGKILL)
            << "the hammer stopped by itself (status " << round.status << "): " << round.errors;
        ASSERT_FALSE(round.saves.empty()) << "killed before its first save was reported";
        EXPECT_GT(round.saves.front(), lastReported) << "a restart went on from an older record";
        lastReported = round.saves.back();
        // At most the one file of the save the kill cut short: those of earlier kills are gone already.
        EXPECT_LE(TemporaryFiles().size(), 1u) << "temporary files of killed saves pile up";

        long stored = 0;
        ASSERT_TRUE(StoredCount(prefs, stored));
        // The save in flight at the kill may have completed unreported, never more than that one.
        EXPECT_GE(stored, lastReported);
        EXPECT_LE(stored, lastReported + 1);
        if (stored == lastReported + 1) ++unreported;
        lastReported = stored;

        long previous = 0;
        if (fs::exists(prefs + ".bak")) {
            ASSERT_TRUE(StoredCount(prefs + ".bak", previous));
            // Equal when the kill came between refreshing the backup and replacing the main file.
            EXPECT_LE(previous, stored);
        }
        // The load above, like any start, removed the one left, without waiting for it to age.
        EXPECT_TRUE(TemporaryFiles().empty()) << TemporaryFiles().size() << " temporary files outlived a start";
    }
    std::printf("%d rounds, last record %ld, %d kills between a save and its report\n", ROUNDS, lastReported,
                unreported);

    long stored = 0;
    ASSERT_TRUE(StoredCount(prefs, stored));
    EXPECT_EQ(stored, lastReported);
    EXPECT_TRUE(TemporaryFiles().empty()) << TemporaryFiles().size() << " temporary files outlived the next start";
}
