/*
 * Checks that PublisherReports appends each report as one JSON line, keeps its file within a size
 * limit by moving full files aside, and carries on when writing fails. The fixture routes errors
 * from the shared log into a list, so a test can require that none, or exactly one, was logged.
 * Results are read back by parsing the files line by line.
 */
#include "engine/platform/PublisherReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

using engine::PublisherReports;
namespace fs = std::filesystem;

namespace {

class PublisherReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("knifeline-reports-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        path = (folder / "data" / "publisher-reports.jsonl").string();
        // The log is shared by the whole process, so it is reset before the test adds its own
        // listener.
        engine::Log::Reset();
        engine::Log::SetStderrEnabled(false);
        // The listener holds a pointer to this fixture and must not be called once the fixture is
        // gone. TearDown therefore resets the log before the object is destroyed.
        engine::Log::AddListener([this](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        engine::Log::Reset();
        fs::remove_all(folder);
    }
    // A line that is not complete JSON makes parse throw, so a torn report fails the test. A
    // missing file gives an empty list.
    static std::vector<nlohmann::json> Lines(const std::string& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    fs::path folder;
    std::string path;
    std::vector<std::string> errors;
};

} // namespace

TEST_F(PublisherReportsTest, EachReportIsOneLineInAFileOfTheUsersOnly) {
    const mode_t previous = ::umask(0);
    {
        PublisherReports reports;
        reports.SetReportsFile(path);
        reports.GameStarted("7");
        reports.GameFinished(false, 3, "7");
    }
    ::umask(previous);
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    // Compares the whole object, so an extra member in the line would fail as well.
    EXPECT_EQ(lines[0], (nlohmann::json{{"op", "GameStarted"}, {"level", "7"}}));
    EXPECT_EQ(lines[1]["success"], false);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(fs::path(path).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PublisherReportsTest, TheFileIsBoundedWithOneOldFileKept) {
    PublisherReports reports;
    reports.SetReportsFile(path);
    // Enough reports to fill the file two and a half times.
    const int count = static_cast<int>(PublisherReports::MAX_FILE_BYTES * 5 / 2 / 35);
    // The 35 in the count is the size of a compact line with a three-digit level: 34 characters
    // for {"level":"100","op":"GameStarted"} and one for the newline.
    for (int i = 0; i < count; ++i) {
        reports.GameStarted(std::to_string(i));
        // Checked after each report, because a file that grew past the limit and was then moved
        // aside would look fine at the end.
        ASSERT_LE(fs::file_size(path), PublisherReports::MAX_FILE_BYTES) << "after report " << i;
    }
    EXPECT_TRUE(fs::exists(reports.OldReportsFile()));
    EXPECT_LE(fs::file_size(reports.OldReportsFile()), PublisherReports::MAX_FILE_BYTES);
    // The file fills more than once, so a later old file has to replace the earlier one and not
    // get a second number.
    EXPECT_FALSE(fs::exists(path + ".2"));
    // The old file and the current one hold the latest reports, in order, without a gap.
    std::vector<nlohmann::json> kept = Lines(reports.OldReportsFile());
    for (auto& line : Lines(path)) kept.push_back(std::move(line));
    ASSERT_FALSE(kept.empty());
    // Where the kept reports begin depends on when the files were switched. Each following level
    // must be one higher, and the last must be count - 1, so nothing was lost at the switch.
    const int first = std::stoi(kept.front()["level"].get<std::string>());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i]["level"], std::to_string(first + int(i)));
    EXPECT_EQ(kept.back()["level"], std::to_string(count - 1));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PublisherReportsTest, AFileThatTakesNothingIsLoggedOnceAndReportingGoesOn) {
    PublisherReports reports;
    // On Linux this device opens normally but fails each write as if the disk were full.
    reports.SetReportsFile("/dev/full");
    reports.GameStarted("1");
    reports.GameFinished(true, 0, "1");
    EXPECT_EQ(reports.reportCount(), 2);
    // Two reports failed but only one error is expected, while reportCount still counts both.
    EXPECT_EQ(errors, std::vector<std::string>{"[PublisherReports] Cannot write the reports file /dev/full"});
}
