// A level folder holding broken, empty, huge and hostile entries next to good
// levels: the catalog starts with the good levels, in name order, and gives one
// clear error naming each bad entry, without blocking or reading a huge file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/LevelCatalog.h"

namespace fs = std::filesystem;

namespace {

const std::string GOOD = R"({"knifeCount": 2, "objects": [{"type": "Apple", "position": [0, 1.5, 10]}]})";

class LevelCatalogFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("knifeline-levels-fault-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder / "locked.json", fs::perms::owner_all, ignored);
        fs::remove_all(folder);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    // Loads on another thread so that an entry that blocks fails the test instead of hanging it.
    engine::Result<LevelCatalog::Loaded> LoadWithin(std::chrono::seconds limit) const {
        auto loading =
            std::async(std::launch::async, [dir = folder.string()] { return LevelCatalog::LoadFolder(dir); });
        if (loading.wait_for(limit) != std::future_status::ready) {
            std::fprintf(stderr, "LevelCatalog::LoadFolder blocked for %lld s\n",
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            // The blocked thread cannot be stopped; leave without waiting for it.
            ::_exit(1);
        }
        return loading.get();
    }

    fs::path folder;
};

// The error naming the entry: its name as a whole word ("y.json" is not "02-empty.json").
std::string ErrorAbout(const std::vector<std::string>& errors, const std::string& name) {
    for (const auto& e : errors)
        if (e.find(" " + name) != std::string::npos) return e;
    return {};
}

} // namespace

TEST_F(LevelCatalogFaultTest, HostileEntriesAreRefusedOneByOneAndGoodLevelsLoad) {
    Write("01.json", GOOD);
    Write("09.json", R"({"knifeCount": 9, "objects": [{"type": "Baloon", "position": [0, 1.5, 10]}]})");

    // Each bad entry, with a part of the reason its error should give.
    struct Bad {
        std::string name;
        std::string reason;
    };
    std::vector<Bad> bad = {
        {"02-empty.json", "02-empty.json"},
        {"03-broken.json", "03-broken.json"},
        {"04-huge.json", "too large"},
        {"05-deep.json", "nested too deeply"},
        {"06-nul.json", "06-nul.json"},
        {"07-loop.json", "07-loop.json"},
        {"08-dangling.json", "08-dangling.json"},
        {"x.json", "x.json"},
        {"y.json", "y.json"},
    };
    Write("02-empty.json", "");
    Write("03-broken.json", R"({"knifeCount": 2, "objects": [{"type": "Apple", "posit)");
    {
        // 100 MB that take no room: the size alone must refuse it, without reading it.
        const int fd = ::open((folder / "04-huge.json").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 100LL * 1024 * 1024), 0);
        ::close(fd);
    }
    Write("05-deep.json", std::string(100000, '[') + std::string(100000, ']'));
    Write("06-nul.json", std::string("{\"objects\": []}\0\0\0", 18));
    fs::create_symlink("07-loop.json", folder / "07-loop.json");
    fs::create_symlink("nowhere.json", folder / "08-dangling.json");
    // A FIFO nobody writes to: opening it for reading would wait for a writer forever.
    ASSERT_EQ(::mkfifo((folder / "x.json").c_str(), 0644), 0);
    fs::create_directories(folder / "y.json");
    if (::geteuid() != 0) {
        Write("locked.json", GOOD);
        fs::permissions(folder / "locked.json", fs::perms::none);
        bad.push_back({"locked.json", "Permission denied"});
    } else {
        std::printf("note: running as root, which reads any file: the unreadable-file case is skipped\n");
    }

    const auto started = std::chrono::steady_clock::now();
    auto loaded = LoadWithin(std::chrono::seconds(20));
    const auto took = std::chrono::steady_clock::now() - started;

    ASSERT_TRUE(loaded) << loaded.Error();
    const LevelCatalog::Loaded& catalog = loaded.Value();
    std::vector<std::string> names;
    for (const LevelData& level : catalog.levels) names.push_back(level.name);
    EXPECT_EQ(names, (std::vector<std::string>{"01.json", "09.json"}));
    EXPECT_LT(took, std::chrono::seconds(5)) << "the huge file must be refused by its size, not read";
    for (const Bad& b : bad) {
        const std::string error = ErrorAbout(catalog.errors, b.name);
        EXPECT_FALSE(error.empty()) << b.name << " is refused without an error naming it";
        EXPECT_NE(error.find(b.reason), std::string::npos) << b.name << ": " << error;
    }
    EXPECT_EQ(catalog.errors.size(), bad.size());
}

TEST_F(LevelCatalogFaultTest, FolderOfOnlyHostileEntriesIsAnErrorListingThem) {
    ASSERT_EQ(::mkfifo((folder / "01.json").c_str(), 0644), 0);
    Write("02.json", std::string(100000, '{'));
    fs::create_symlink("03.json", folder / "03.json");

    auto loaded = LoadWithin(std::chrono::seconds(20));

    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.Error().find("no readable level"), std::string::npos) << loaded.Error();
    for (const char* name : {"01.json", "02.json", "03.json"})
        EXPECT_NE(loaded.Error().find(name), std::string::npos) << name << " missing from: " << loaded.Error();
}
