// The preference store on a disk that fills up or turns read-only: Save fails
// with the system's reason, the values in memory stay, the file on disk keeps
// the last good save, and the next save once there is room again succeeds.
//
// A real full disk is a tiny tmpfs mounted in a private mount namespace of a
// child process (skipped where mounting is not allowed). /dev/full cannot
// stand in for it: the store never writes into its path directly, it writes a
// temporary file beside it and renames that over the path. The file size
// limit (RLIMIT_FSIZE) gives the same failing write in this process.
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

constexpr int SKIPPED = 77;

class PreferenceStoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
            ("knifeline-prefs-fault-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static int TemporaryFiles(const fs::path& dir) {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++count;
        return count;
    }

    // Runs `body` in a child process that has a private tmpfs of `kilobytes` at `mountPoint`.
    // body returns an empty string when every check held, else what failed.
    void InPrivateTmpfs(const fs::path& mountPoint, int kilobytes, const std::function<std::string()>& body) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(report[0]);
            auto finish = [&](int status, const std::string& message) {
                (void)!::write(report[1], message.data(), message.size());
                ::_exit(status);
            };
            if (::unshare(CLONE_NEWNS) != 0)
                finish(SKIPPED, std::string("no private mount namespace: ") + std::strerror(errno));
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                finish(SKIPPED, std::string("cannot make mounts private: ") + std::strerror(errno));
            const std::string options = "size=" + std::to_string(kilobytes) + "k";
            if (::mount("knifeline-test", mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0)
                finish(SKIPPED, std::string("cannot mount a tmpfs: ") + std::strerror(errno));
            std::string failure;
            try {
                failure = body();
            } catch (const std::exception& e) {
                failure = std::string("exception: ") + e.what();
            }
            finish(failure.empty() ? 0 : 1, failure);
        }
        ::close(report[1]);
        std::string message;
        char buffer[512];
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
            message.append(buffer, static_cast<std::size_t>(n));
        ::close(report[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "the child died: status " << status;
        if (WEXITSTATUS(status) == SKIPPED) GTEST_SKIP() << message;
        EXPECT_EQ(WEXITSTATUS(status), 0) << message;
    }

    fs::path folder;
};

// Collects the first failed check of a child's body as its message.
struct Checks {
    std::string failure;
    void operator()(bool ok, const std::string& what) {
        if (!ok && failure.empty()) failure = what;
    }
};

// Writes zeros into `path` until the file system refuses.
void FillUp(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const std::string block(4096, '\0');
    while (::write(fd, block.data(), block.size()) > 0) {}
    ::close(fd);
}

} // namespace

TEST_F(PreferenceStoreFaultTest, FullDiskFailsKeepsValuesAndTheLastGoodFile) {
    const fs::path disk = folder / "disk";
    fs::create_directories(disk);
    InPrivateTmpfs(disk, 64, [&] {
        Checks check;
        const std::string path = (disk / "prefs.json").string();
        PreferenceStore store(path);
        store.SetString("level", "1");
        engine::Result<void> first = store.Save();
        check(first.IsOk(), "first save: " + first.Error());
        store.SetString("level", "2");
        check(store.Save().IsOk(), "second save");

        FillUp(disk / "filler");
        store.SetString("level", "3");
        store.SetString("notes", std::string(8192, 'n'));
        engine::Result<void> full = store.Save();
        check(!full, "a save on a full disk reports failure");
        check(full.Error().find(std::strerror(ENOSPC)) != std::string::npos,
              "the reason is the full disk: " + full.Error());
        check(store.GetString("level") == "3" && store.HasKey("notes"), "values in memory are kept");
        check(TemporaryFiles(disk) == 0, "no temporary file left behind");
        PreferenceStore onDisk(path);
        check(onDisk.Load().IsOk() && onDisk.Warning().empty(), "the main file still loads by itself");
        check(onDisk.GetString("level") == "2",
              "the main file keeps the last good save, got " + onDisk.GetString("level"));

        fs::remove(disk / "filler");
        engine::Result<void> again = store.Save();
        check(again.IsOk(), "saving once there is room again: " + again.Error());
        PreferenceStore reloaded(path);
        check(reloaded.Load().IsOk() && reloaded.GetString("level") == "3", "the retried save is on disk");
        return check.failure;
    });
}

TEST_F(PreferenceStoreFaultTest, ReadOnlyDiskFailsEvenForRoot) {
    const fs::path disk = folder / "disk";
    fs::create_directories(disk);
    InPrivateTmpfs(disk, 256, [&] {
        Checks check;
        const std::string path = (disk / "data" / "prefs.json").string();
        PreferenceStore store(path);
        store.SetString("level", "4");
        check(store.Save().IsOk(), "save before the disk turns read-only");
        if (::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string("cannot remount read-only: ") + std::strerror(errno);

        store.SetString("level", "5");
        engine::Result<void> saved = store.Save();
        check(!saved, "a save on a read-only disk reports failure");
        check(saved.Error().find(std::strerror(EROFS)) != std::string::npos,
              "the reason is the read-only disk: " + saved.Error());
        check(store.GetString("level") == "5", "the value in memory is kept");
        PreferenceStore onDisk(path);
        check(onDisk.Load().IsOk() && onDisk.GetString("level") == "4", "the file keeps the last good save");
        return check.failure;
    });
}

TEST_F(PreferenceStoreFaultTest, FileSizeLimitFailsTheWriteAndKeepsValues) {
    const std::string path = (folder / "prefs.json").string();
    PreferenceStore store(path);
    store.SetString("level", "6");
    ASSERT_TRUE(store.Save());

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Past the limit write fails with EFBIG instead of the process getting SIGXFSZ.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    store.SetString("level", "7");
    store.SetString("notes", std::string(1000, 'n'));
    engine::Result<void> saved = store.Save();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_FALSE(saved);
    EXPECT_NE(saved.Error().find(std::strerror(EFBIG)), std::string::npos) << saved.Error();
    EXPECT_EQ(store.GetString("level"), "7");
    EXPECT_EQ(TemporaryFiles(folder), 0);
    PreferenceStore onDisk(path);
    ASSERT_TRUE(onDisk.Load());
    EXPECT_EQ(onDisk.GetString("level"), "6");
    EXPECT_FALSE(onDisk.HasKey("notes"));
    ASSERT_TRUE(store.Save()) << "the next save, with the limit gone, succeeds";
}
