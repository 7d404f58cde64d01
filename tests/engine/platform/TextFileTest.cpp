#include "engine/platform/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string In(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

} // namespace

TEST_F(TextFileTest, ReadEnforcesTheLimitAndRefusesFolders) {
    std::ofstream(In("ten.txt")) << "0123456789";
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
    EXPECT_FALSE(TextFile::Read("/proc/self/status", 8));
}

TEST_F(TextFileTest, WriteAtomicReplacesAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(TextFile::WriteAtomic(In("a.json"), "first"));
    ASSERT_TRUE(TextFile::WriteAtomic(In("a.json"), "second"));
    EXPECT_EQ(TextFile::Read(In("a.json"), 100).Value(), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);

    auto missingFolder = TextFile::WriteAtomic(In("nowhere/a.json"), "x");
    ASSERT_FALSE(missingFolder);
    EXPECT_NE(missingFolder.Error().find("No such file"), std::string::npos) << missingFolder.Error();

    fs::create_directories(In("taken"));
    std::ofstream(In("taken/x")) << "x";
    EXPECT_FALSE(TextFile::WriteAtomic(In("taken"), "x"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2) << "temporary file removed";
}

TEST_F(TextFileTest, CreateFoldersAndFolderOf) {
    EXPECT_TRUE(TextFile::CreateFolders(In("x/y/z")));
    EXPECT_TRUE(TextFile::CreateFolders(In("x/y/z")));
    std::ofstream(In("file")) << "x";
    EXPECT_FALSE(TextFile::CreateFolders(In("file")));
    EXPECT_FALSE(TextFile::CreateFolders(In("file/sub")));
    EXPECT_EQ(TextFile::FolderOf("a/b/c.json"), "a/b");
    EXPECT_EQ(TextFile::FolderOf("c.json"), ".");
    EXPECT_EQ(TextFile::FolderOf("/c.json"), "/");
}

namespace {

// A pid that names no process: a child that has exited and been reaped.
pid_t DeadPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace

TEST_F(TextFileTest, RemoveStaleTemporariesTakesOnlyDeadWritersOldFilesOfThatPath) {
    const std::string dead = std::to_string(DeadPid());
    const std::string self = std::to_string(::getpid());
    enum class Kind { File, Folder, Link };
    struct Case {
        std::string name;
        Kind kind;
        bool old;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"a.json.tmp-" + dead + "-0", Kind::File, true, true},
        {"a.json.tmp-" + dead + "-4294967295", Kind::File, true, true},
        {"a.json.tmp-" + dead + "-1", Kind::File, false, false}, // may still be written by a writer unknown here
        {"a.json.tmp-" + self + "-0", Kind::File, true, false}, // its writer is alive
        {"a.json.tmp-" + dead + "-2", Kind::Folder, true, false},
        {"a.json.tmp-" + dead + "-3", Kind::Link, true, false},
        {"b.json.tmp-" + dead + "-0", Kind::File, true, false}, // another file's
        {"xa.json.tmp-" + dead + "-0", Kind::File, true, false},
        {"a.json.bak.tmp-" + dead + "-0", Kind::File, true, false}, // the backup's, not this path's
        {"a.json.tmp-" + dead + "-0.x", Kind::File, true, false},
        {"a.json.tmp-" + dead + "-", Kind::File, true, false},
        {"a.json.tmp-" + dead, Kind::File, true, false},
        {"a.json.tmp--0", Kind::File, true, false},
        {"a.json.tmp-0-0", Kind::File, true, false}, // 0 would mean a process group
        {"a.json.tmp-+" + dead + "-0", Kind::File, true, false},
        {"a.json.tmp-99999999999-0", Kind::File, true, false},
        {"a.json.tmp-", Kind::File, true, false},
        {"a.json", Kind::File, true, false},
    };
    std::ofstream(In("target")) << "x";
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const Case& c : cases) {
        const fs::path file = folder / c.name;
        if (c.kind == Kind::Folder)
            fs::create_directory(file);
        else if (c.kind == Kind::Link)
            fs::create_symlink(folder / "target", file);
        else
            std::ofstream(file) << "partial";
        if (c.old) fs::last_write_time(file, longAgo);
    }
    fs::last_write_time(folder / "target", longAgo);

    EXPECT_EQ(TextFile::RemoveStaleTemporaries(In("a.json"), 60), 2);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(fs::symlink_status(folder / c.name)), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(In("target")));
    EXPECT_EQ(TextFile::RemoveStaleTemporaries(In("a.json.bak"), 60), 1) << "the backup's own leftover";
    EXPECT_EQ(TextFile::RemoveStaleTemporaries(In("missing/a.json"), 60), 0) << "a missing folder is nothing to clean";
}
