/*
 * Checks the output file against the real file system: opening in either mode, counting bytes,
 * failing writes, access rights and what a child process inherits. The fixture gives each test an
 * empty folder and removes it afterwards, and the helpers build paths in it and read results back
 * through a separate stream. Because contents are read while the file is still open, a write held
 * back in a buffer would show up as a failure.
 */
#include "engine/core/OutputFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::OutputFile;
namespace fs = std::filesystem;

extern char** environ;

namespace {

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        folder = fs::temp_directory_path() / ("knifeline-output-" + std::to_string(::getpid()));
        // A folder left by an earlier run with the same process id would otherwise leak its files
        // into this one.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string In(const std::string& name) const { return (folder / name).string(); }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    fs::path folder;
};

} // namespace

TEST_F(OutputFileTest, TruncatesOrAppendsAndCountsItsBytes) {
    std::ofstream(In("log.txt")) << "old\n";
    OutputFile file;
    ASSERT_TRUE(file.Open(In("log.txt"), OutputFile::Mode::Append));
    // Appending counts what is already there: 4 bytes of "old\n", then 4 more of "new\n" give 8.
    EXPECT_EQ(file.Size(), 4u);
    EXPECT_TRUE(file.Write("new\n"));
    EXPECT_EQ(file.Size(), 8u);
    EXPECT_EQ(ReadAll(In("log.txt")), "old\nnew\n") << "each write reaches the file at once";
    ASSERT_TRUE(file.Open(In("log.txt"), OutputFile::Mode::Truncate));
    EXPECT_EQ(file.Size(), 0u);
    EXPECT_EQ(ReadAll(In("log.txt")), "");
    EXPECT_FALSE(file.Open(In("missing/log.txt"), OutputFile::Mode::Truncate));
    EXPECT_TRUE(file.IsOpen()) << "a failed open leaves the open file as it was";
    EXPECT_NE(file.Error().find("No such file"), std::string::npos) << file.Error();
}

TEST_F(OutputFileTest, AFullDeviceFailsOnceAndForAll) {
    OutputFile file;
    // On Linux this device opens normally but fails each write with ENOSPC, so the error comes
    // from the write and not from the open.
    ASSERT_TRUE(file.Open("/dev/full", OutputFile::Mode::Truncate));
    EXPECT_FALSE(file.Write("a line\n"));
    EXPECT_TRUE(file.Failed());
    EXPECT_EQ(file.Error(), "No space left on device");
    EXPECT_FALSE(file.Write("another\n"));
    ASSERT_TRUE(file.Open(In("fresh.txt"), OutputFile::Mode::Truncate));
    EXPECT_FALSE(file.Failed()) << "a new file starts afresh";
}

TEST_F(OutputFileTest, APrivateFileIsTheUsersOnly) {
    // With no mask, the permissions read below are exactly those the open asked for. The mask
    // belongs to the whole process, so it is put back afterwards.
    const mode_t previous = ::umask(0);
    OutputFile shared, mine;
    ASSERT_TRUE(shared.Open(In("shared.txt"), OutputFile::Mode::Truncate));
    ASSERT_TRUE(mine.Open(In("mine.txt"), OutputFile::Mode::Append, OutputFile::Access::Private));
    ::umask(previous);
    EXPECT_EQ(fs::status(In("mine.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(In("shared.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
                  fs::perms::others_read | fs::perms::others_write);
}

TEST_F(OutputFileTest, AStartedProcessDoesNotInheritTheFile) {
    OutputFile file;
    ASSERT_TRUE(file.Open(In("kept-open.txt"), OutputFile::Mode::Truncate));
    // The child lists the files it holds open, by the names they point to.
    const std::string listing = In("listing.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, listing.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // posix_spawn takes pointers to mutable characters, hence strings with data() instead of
    // literals. The self link is resolved by ls, so it lists the child's descriptors, not the
    // test's.
    std::string program = "/bin/ls", option = "-l", fds = "/proc/self/fd/";
    char* argv[] = {program.data(), option.data(), fds.data(), nullptr};
    pid_t child = -1;
    ASSERT_EQ(::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string open = ReadAll(listing);
    // Proves that the listing works: standard output points at this file, so its name must appear.
    // Without this, an empty listing would pass the next check.
    EXPECT_NE(open.find("listing.txt"), std::string::npos) << "the listing itself shows: " << open;
    EXPECT_EQ(open.find("kept-open.txt"), std::string::npos) << open;
}
