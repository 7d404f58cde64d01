#include "engine/platform/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using engine::TextFile;
namespace fs = std::filesystem;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("knifeline-textfile-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string In(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

} // namespace

TEST_F(TextFileTest, ReadEnforcesTheLimitAndRefusesFolders)
{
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

TEST_F(TextFileTest, WriteAtomicReplacesAndLeavesNoTemporaryFile)
{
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

TEST_F(TextFileTest, CreateFoldersAndFolderOf)
{
    EXPECT_TRUE(TextFile::CreateFolders(In("x/y/z")));
    EXPECT_TRUE(TextFile::CreateFolders(In("x/y/z")));
    std::ofstream(In("file")) << "x";
    EXPECT_FALSE(TextFile::CreateFolders(In("file")));
    EXPECT_FALSE(TextFile::CreateFolders(In("file/sub")));
    EXPECT_EQ(TextFile::FolderOf("a/b/c.json"), "a/b");
    EXPECT_EQ(TextFile::FolderOf("c.json"), ".");
    EXPECT_EQ(TextFile::FolderOf("/c.json"), "/");
}
