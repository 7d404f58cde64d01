/*
 * Checks the file helpers in TextFile: reading with a size limit, replacing a file through a
 * temporary one, making folders, clearing leftovers of ended processes and keeping a file aside.
 * The tests work on real files in a folder of their own and look at names, contents and modes
 * afterwards. Deciding whether a leftover may go rests on whether its writer still runs, so
 * helpers supply a reaped child's pid and the id of a live thread to test that decision.
 */
#include "engine/platform/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::TextFile;
namespace fs = std::filesystem;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("knifeline-textfile-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        // The folder is made here because the tests write plain files into it directly.
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string In(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

} // namespace

TEST_F(TextFileTest, ReadEnforcesTheLimitAndRefusesFolders) {
    std::ofstream(In("ten.txt")) << "0123456789";
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9.
    EXPECT_EQ(TextFile::Read(In("ten.txt"), 10).Value(), "0123456789");
    auto tooLarge = TextFile::Read(In("ten.txt"), 9);
    ASSERT_FALSE(tooLarge);
    EXPECT_NE(tooLarge.Error().find("too large"), std::string::npos) << tooLarge.Error();

    auto folderRead = TextFile::Read(folder.string(), 100);
    ASSERT_FALSE(folderRead);
    EXPECT_NE(folderRead.Error().find("folder"), std::string::npos) << folderRead.Error();

    // Files whose size the system reports as 0 are still read to their end, within the limit.
    auto proc = TextFile::Read("/proc/self/status", 1 << 20);
    ASSERT_TRUE(proc) << proc.Error();
    EXPECT_NE(proc.Value().find("Name:"), std::string::npos);
    // The reported size of 0 would pass any limit, so the bytes really read have to be counted
    // against it.
    EXPECT_FALSE(TextFile::Read("/proc/self/status", 8));
}

TEST_F(TextFileTest, WriteAtomicReplacesAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(TextFile::WriteAtomic(In("a.json"), "first"));
    ASSERT_TRUE(TextFile::WriteAtomic(In("a.json"), "second"));
    EXPECT_EQ(TextFile::Read(In("a.json"), 100).Value(), "second");
    // One entry means that both the replaced file and the temporary files are gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);

    // WriteAtomic does not make missing folders, so a caller has to use CreateFolders first.
    auto missingFolder = TextFile::WriteAtomic(In("nowhere/a.json"), "x");
    ASSERT_FALSE(missingFolder);
    EXPECT_NE(missingFolder.Error().find("No such file"), std::string::npos) << missingFolder.Error();

    fs::create_directories(In("taken"));
    // The target is a folder with something in it, which a rename cannot replace. The write fails
    // late, and the count of 2 below is a.json and this folder.
    std::ofstream(In("taken/x")) << "x";
    EXPECT_FALSE(TextFile::WriteAtomic(In("taken"), "x"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2) << "temporary file removed";
}

TEST_F(TextFileTest, CreateFoldersAndFolderOf) {
    EXPECT_TRUE(TextFile::CreateFolders(In("x/y/z")));
    // Folders that already exist count as success, so the call can be repeated.
    EXPECT_TRUE(TextFile::CreateFolders(In("x/y/z")));
    std::ofstream(In("file")) << "x";
    // A regular file at the path, or on the way to it, is an error and is not replaced.
    EXPECT_FALSE(TextFile::CreateFolders(In("file")));
    EXPECT_FALSE(TextFile::CreateFolders(In("file/sub")));
    EXPECT_EQ(TextFile::FolderOf("a/b/c.json"), "a/b");
    // A name without a folder gives "." and a file in the root gives "/", so the result is a
    // usable folder in both cases.
    EXPECT_EQ(TextFile::FolderOf("c.json"), ".");
    EXPECT_EQ(TextFile::FolderOf("/c.json"), "/");
}

namespace {

// A pid that names no process: a child that has exited and been reaped.
pid_t DeadPid() {
    const pid_t child = ::fork();
    // _exit keeps the child from running the test program's exit handlers or flushing its copied
    // buffers.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The pid is free only once waitpid has returned. Before that the ended child would still hold
    // it as a zombie.
    return child;
}

// A thread of this process, kept alive while the object lives; its id is no process's.
class LiveThread {
public:
    LiveThread() : _thread([this] { Run(); }) {
        std::unique_lock lock(_mutex);
        // Waits until the thread has stored its id, so that a finished constructor guarantees that
        // Id() is not 0.
        _changed.wait(lock, [this] { return _id != 0; });
    }
    ~LiveThread() {
        {
            std::lock_guard lock(_mutex);
            // Set under the mutex, so the thread cannot check the flag, miss the notification and
            // then sleep for good.
            _stop = true;
        }
        _changed.notify_all();
        // The thread uses the mutex and the condition, so it has to end before those members are
        // destroyed.
        _thread.join();
    }
    // Needs no lock: the id is written once, before the constructor returns.
    long Id() const { return _id; }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        // This is the kernel's thread id, which for a thread other than the main one differs from
        // the process id.
        _id = static_cast<long>(::syscall(SYS_gettid));
        _changed.notify_all();
        // Waiting releases the mutex, which lets the constructor wake up and go on.
        _changed.wait(lock, [this] { return _stop; });
    }
    std::mutex _mutex;
    std::condition_variable _changed;
    long _id = 0;
    bool _stop = false;
    // Declared last because members are built in order of declaration: the thread starts in the
    // constructor and uses all the others at once.
    std::thread _thread;
};

} // namespace

TEST_F(TextFileTest, OnlyAProcessThatHasNotEndedIsAlive) {
    LiveThread thread;
    const pid_t zombie = ::fork();
    if (zombie == 0) ::_exit(0);
    // Waited for without reaping: the child has ended but its pid still answers kill().
    siginfo_t info{};
    // WNOWAIT leaves the child unreaped, so it stays a zombie for the checks below. The waitpid at
    // the end of the test reaps it.
    ASSERT_EQ(::waitid(P_PID, zombie, &info, WEXITED | WNOWAIT), 0);

    EXPECT_TRUE(TextFile::ProcessAlive(::getpid()));
    EXPECT_TRUE(TextFile::ProcessAlive(1)) << "the init process";
    // Linux takes thread ids and process ids from the same range of numbers, so a number in use is
    // not proof of a process.
    EXPECT_FALSE(TextFile::ProcessAlive(thread.Id())) << "a thread of this process";
    EXPECT_FALSE(TextFile::ProcessAlive(zombie)) << "a zombie";
    EXPECT_FALSE(TextFile::ProcessAlive(DeadPid()));
    // To kill(), 0 means the caller's process group and -1 every process it may signal. Such a
    // probe could succeed without naming any one process.
    EXPECT_FALSE(TextFile::ProcessAlive(0));
    EXPECT_FALSE(TextFile::ProcessAlive(-1));
    ::waitpid(zombie, nullptr, 0);
}

TEST_F(TextFileTest, RemoveStaleTemporariesTakesOnlyFilesOfThatPathWhoseWriterIsGone) {
    const std::string dead = std::to_string(DeadPid());
    const std::string self = std::to_string(::getpid());
    LiveThread thread;
    const std::string thisThread = std::to_string(thread.Id());
    enum class Kind { File, Folder, Link };
    struct Case {
        std::string name;
        Kind kind;
        bool removed;
    };
    // A leftover is named with the path, ".tmp-", the writer's pid, "-" and a number. Three cases
    // match in full, are regular files and have no living writer; 4294967295 is the largest 32-bit
    // number. The others each break one condition, such as 99999999999, which is too large for a
    // pid.
    const std::vector<Case> cases = {
        {"a.json.tmp-" + dead + "-0", Kind::File, true},
        {"a.json.tmp-" + dead + "-4294967295", Kind::File, true},
        {"a.json.tmp-" + thisThread + "-1", Kind::File, true}, // a thread id: no process wrote that
        {"a.json.tmp-" + self + "-0", Kind::File, false}, // its writer is alive
        {"a.json.tmp-" + dead + "-2", Kind::Folder, false},
        {"a.json.tmp-" + dead + "-3", Kind::Link, false},
        {"b.json.tmp-" + dead + "-0", Kind::File, false}, // another file's
        {"xa.json.tmp-" + dead + "-0", Kind::File, false},
        {"a.json.bak.tmp-" + dead + "-0", Kind::File, false}, // the backup's, not this path's
        {"a.json.tmp-" + dead + "-0.x", Kind::File, false},
        {"a.json.tmp-" + dead + "-", Kind::File, false},
        {"a.json.tmp-" + dead, Kind::File, false},
        {"a.json.tmp--0", Kind::File, false},
        {"a.json.tmp-0-0", Kind::File, false}, // 0 would mean a process group
        {"a.json.tmp-+" + dead + "-0", Kind::File, false},
        {"a.json.tmp-99999999999-0", Kind::File, false},
        {"a.json.tmp-", Kind::File, false},
        {"a.json", Kind::File, false},
    };
    std::ofstream(In("target")) << "x";
    for (const Case& c : cases) {
        const fs::path file = folder / c.name;
        if (c.kind == Kind::Folder)
            fs::create_directory(file);
        else if (c.kind == Kind::Link)
            fs::create_symlink(folder / "target", file);
        else
            std::ofstream(file) << "partial"; // just written: no age is waited for
    }

    EXPECT_EQ(TextFile::RemoveStaleTemporaries(In("a.json")), 3);
    // symlink_status looks at the link itself. A plain exists would follow it and report on the
    // target.
    for (const Case& c : cases) EXPECT_EQ(fs::exists(fs::symlink_status(folder / c.name)), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(In("target")));
    // The first call left this file alone, so it is still there to be removed when the backup's
    // own path is given.
    EXPECT_EQ(TextFile::RemoveStaleTemporaries(In("a.json.bak")), 1) << "the backup's own leftover";
    EXPECT_EQ(TextFile::RemoveStaleTemporaries(In("missing/a.json")), 0) << "a missing folder is nothing to clean";
}

TEST_F(TextFileTest, WritesForTheUserOnlyWhenPrivate) {
    // With no mask in force, the modes below are exactly what the helpers set.
    const mode_t previous = ::umask(0);
    EXPECT_TRUE(TextFile::CreateFolders(In("mine/deeper"), TextFile::Access::Private));
    EXPECT_TRUE(TextFile::WriteAtomic(In("mine/deeper/a.json"), "x", TextFile::Access::Private));
    EXPECT_TRUE(TextFile::CreateFolders(In("ours"), TextFile::Access::Shared));
    EXPECT_TRUE(TextFile::WriteAtomic(In("ours/a.png"), "x"));
    ::umask(previous);
    auto mode = [&](const std::string& name) { return fs::status(In(name)).permissions() & fs::perms::all; };
    EXPECT_EQ(mode("mine"), fs::perms::owner_all) << "every folder made, not only the last";
    EXPECT_EQ(mode("mine/deeper"), fs::perms::owner_all);
    EXPECT_EQ(mode("mine/deeper/a.json"), fs::perms::owner_read | fs::perms::owner_write);
    // Without an access argument the file is readable by everyone but writable only by its owner,
    // even though the mask would have allowed more.
    EXPECT_EQ(mode("ours/a.png"),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(TextFileTest, ReadOfARegularFileOnlyRefusesAFifoWithoutWaiting) {
    ASSERT_EQ(::mkfifo(In("fifo").c_str(), 0600), 0);
    // Returns at once even though no process has the FIFO open for writing; an ordinary blocking
    // open would wait here.
    auto fifo = TextFile::Read(In("fifo"), 100, TextFile::Source::RegularFile);
    ASSERT_FALSE(fifo);
    EXPECT_NE(fifo.Error().find("not a regular file"), std::string::npos) << fifo.Error();
    auto device = TextFile::Read("/dev/null", 100, TextFile::Source::RegularFile);
    ASSERT_FALSE(device);
    EXPECT_NE(device.Error().find("not a regular file"), std::string::npos) << device.Error();
    std::ofstream(In("plain")) << "text";
    fs::create_symlink(In("plain"), In("link"));
    // A link is followed, so what counts is the kind of file it leads to.
    EXPECT_EQ(TextFile::Read(In("link"), 100, TextFile::Source::RegularFile).Value(), "text");
}

TEST_F(TextFileTest, KeepAsideTakesTheFirstFreeNameAndKeepsTheFile) {
    std::ofstream(In("prefs.json")) << "refused";
    // Takes number 1, so the search has to move on to 2 and leave this file's text alone.
    std::ofstream(In("prefs.json.rejected-1")) << "kept before";
    auto kept = TextFile::KeepAside(In("prefs.json"));
    ASSERT_TRUE(kept) << kept.Error();
    EXPECT_EQ(kept.Value(), In("prefs.json.rejected-2"));
    EXPECT_EQ(TextFile::Read(kept.Value(), 100).Value(), "refused");
    EXPECT_EQ(TextFile::Read(In("prefs.json.rejected-1"), 100).Value(), "kept before") << "never over a kept file";
    // A write to the path afterwards leaves the kept file as it was.
    ASSERT_TRUE(TextFile::WriteAtomic(In("prefs.json"), "new"));
    EXPECT_EQ(TextFile::Read(kept.Value(), 100).Value(), "refused");
    // With no file at the path there is nothing to keep, and that is reported as a failure.
    EXPECT_FALSE(TextFile::KeepAside(In("missing.json")));
}
