#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
            ("knifeline-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
        fs::remove_all(folder);
        path = (folder / "data" / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    static void WriteRaw(const std::string& file, const std::string& text) {
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    std::string path;
};

} // namespace

TEST_F(PreferenceStoreTest, FirstStartIsEmptyAndOk) {
    PreferenceStore store(path);
    auto loaded = store.Load();
    EXPECT_TRUE(loaded) << loaded.Error();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(store.Warning().empty());
    EXPECT_FALSE(fs::exists(folder)) << "loading must not create anything";
}

TEST_F(PreferenceStoreTest, RoundTripKeepsEveryKindOfText) {
    const std::map<std::string, std::string> values = {
        {"PlayerData", R"({"version":"1.0.0","level":7,"sound":true})"},
        {"quote\"and\\backslash", "line\nbreak\ttab"},
        {"ключ", "값 — 鍵 🗡"},
        {"", "empty key"},
        {"empty value", ""},
    };
    {
        PreferenceStore store(path);
        for (const auto& [key, value] : values) store.SetString(key, value);
        auto saved = store.Save();
        ASSERT_TRUE(saved) << saved.Error();
    }
    PreferenceStore loaded(path);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.Count(), values.size());
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(loaded.HasKey(key)) << key;
        EXPECT_EQ(loaded.GetString(key, "?"), value) << key;
    }
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"prefs.json"}) << "no temporary file left behind";
}

TEST_F(PreferenceStoreTest, GetSetDelete) {
    PreferenceStore store(path);
    EXPECT_EQ(store.GetString("a", "fallback"), "fallback");
    store.SetString("a", "1");
    store.SetString("a", "2");
    store.SetString("b", "3");
    EXPECT_EQ(store.GetString("a"), "2");
    store.DeleteKey("a");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_EQ(store.Count(), 0u);
}

TEST_F(PreferenceStoreTest, LoadReplacesValuesInMemory) {
    PreferenceStore store(path);
    store.SetString("kept", "on disk");
    ASSERT_TRUE(store.Save());
    store.SetString("unsaved", "x");
    ASSERT_TRUE(store.Load());
    EXPECT_FALSE(store.HasKey("unsaved"));
    EXPECT_EQ(store.GetString("kept"), "on disk");
}

TEST_F(PreferenceStoreTest, SavingTwiceKeepsThePreviousFileAsBackup) {
    PreferenceStore store(path);
    store.SetString("level", "1");
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(store.BackupPath())) << "nothing to back up on the first save";
    store.SetString("level", "2");
    ASSERT_TRUE(store.Save());

    PreferenceStore backup(store.BackupPath());
    ASSERT_TRUE(backup.Load());
    EXPECT_EQ(backup.GetString("level"), "1");
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST_F(PreferenceStoreTest, LoadClearsTemporaryFilesOfKilledSavesOnly) {
    PreferenceStore store(path);
    store.SetString("level", "1");
    ASSERT_TRUE(store.Save());
    store.SetString("level", "2");
    ASSERT_TRUE(store.Save());

    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    const std::string live = std::to_string(::getpid());
    const auto longAgo =
        fs::file_time_type::clock::now() - std::chrono::seconds(PreferenceStore::STALE_TEMPORARY_SECONDS + 30);
    const std::vector<std::pair<std::string, bool>> leftovers = {
        {"prefs.json.tmp-" + dead + "-0", true},
        {"prefs.json.bak.tmp-" + dead + "-1", true},
        {"prefs.json.tmp-" + live + "-2", false},
        {"other.json.tmp-" + dead + "-0", false},
    };
    for (const auto& [name, old] : leftovers) {
        WriteRaw((fs::path(path).parent_path() / name).string(), "{\"level\": ");
        if (old) fs::last_write_time(fs::path(path).parent_path() / name, longAgo);
    }
    WriteRaw(path + ".tmp-" + dead + "-3", "{}"); // just written: its writer may be one this process cannot see

    PreferenceStore reloaded(path);
    auto loaded = reloaded.Load();
    ASSERT_TRUE(loaded) << loaded.Error();
    EXPECT_TRUE(reloaded.Warning().empty()) << reloaded.Warning();
    EXPECT_EQ(reloaded.GetString("level"), "2");
    std::vector<std::string> kept = {"other.json.tmp-" + dead + "-0", "prefs.json", "prefs.json.bak",
                                     "prefs.json.tmp-" + dead + "-3", "prefs.json.tmp-" + live + "-2"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FilesInFolder(), kept);
}

TEST_F(PreferenceStoreTest, DamagedMainFileFallsBackToTheBackup) {
    const std::string big = "{\"a\": \"" + std::string(PreferenceStore::MAX_FILE_BYTES, 'x') + "\"}";
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"torn write", [&] { fs::resize_file(path, fs::file_size(path) / 2); }},
        {"empty", [&] { WriteRaw(path, ""); }},
        {"not JSON", [&] { WriteRaw(path, "level=2"); }},
        {"not an object", [&] { WriteRaw(path, R"(["level", "2"])"); }},
        {"not strings", [&] { WriteRaw(path, R"({"level": 2})"); }},
        {"too deep", [&] { WriteRaw(path, std::string(100000, '[')); }},
        {"too large", [&] { WriteRaw(path, big); }},
        {"missing", [&] { fs::remove(path); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        fs::remove_all(folder);
        PreferenceStore store(path);
        store.SetString("level", "1");
        ASSERT_TRUE(store.Save());
        store.SetString("level", "2");
        ASSERT_TRUE(store.Save());
        damage();

        PreferenceStore reloaded(path);
        reloaded.SetString("stale", "x");
        auto loaded = reloaded.Load();
        ASSERT_TRUE(loaded) << loaded.Error();
        EXPECT_EQ(reloaded.GetString("level"), "1");
        EXPECT_FALSE(reloaded.HasKey("stale"));
        EXPECT_NE(reloaded.Warning().find("backup"), std::string::npos) << reloaded.Warning();

        // The damaged main file must not become the backup at the next save.
        reloaded.SetString("level", "3");
        ASSERT_TRUE(reloaded.Save());
        PreferenceStore backup(reloaded.BackupPath());
        ASSERT_TRUE(backup.Load());
        EXPECT_EQ(backup.GetString("level"), "1");
    }
}

TEST_F(PreferenceStoreTest, BothFilesBrokenStartsEmptyWithAnError) {
    WriteRaw(path, "{\"level\": ");
    WriteRaw(path + ".bak", "");
    PreferenceStore store(path);
    store.SetString("stale", "x");
    auto loaded = store.Load();
    ASSERT_FALSE(loaded);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_NE(loaded.Error().find("prefs.json'"), std::string::npos) << loaded.Error();
    EXPECT_NE(loaded.Error().find("prefs.json.bak' is empty"), std::string::npos) << loaded.Error();

    // The store stays usable and the next save repairs the main file.
    store.SetString("level", "1");
    ASSERT_TRUE(store.Save());
    PreferenceStore reloaded(path);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetString("level"), "1");
}

TEST_F(PreferenceStoreTest, UnwritableFolderFailsAndKeepsValues) {
    // The parent "folder" is a regular file, which stops root as well as anyone else.
    WriteRaw((folder / "data").string(), "a file, not a folder");
    PreferenceStore store(path);
    store.SetString("level", "5");
    auto saved = store.Save();
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.Error().find("Not a directory"), std::string::npos) << saved.Error();
    EXPECT_EQ(store.GetString("level"), "5");
}

TEST_F(PreferenceStoreTest, MainFileReplacedByAFolderFailsWithoutLosingTheBackup) {
    PreferenceStore store(path);
    store.SetString("level", "1");
    ASSERT_TRUE(store.Save());
    store.SetString("level", "2");
    ASSERT_TRUE(store.Save());
    fs::remove(path);
    fs::create_directories(fs::path(path) / "inside");

    store.SetString("level", "3");
    auto saved = store.Save();
    ASSERT_FALSE(saved);
    EXPECT_EQ(store.GetString("level"), "3");
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"})) << "temporary file removed";
    PreferenceStore backup(store.BackupPath());
    ASSERT_TRUE(backup.Load());
    EXPECT_EQ(backup.GetString("level"), "1");
}

TEST_F(PreferenceStoreTest, RefusesToSaveWhatItCouldNotLoadBack) {
    PreferenceStore store(path);
    store.SetString("level", "1");
    ASSERT_TRUE(store.Save());
    store.SetString("huge", std::string(PreferenceStore::MAX_FILE_BYTES, 'x'));
    auto saved = store.Save();
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.Error().find("too large"), std::string::npos) << saved.Error();
    PreferenceStore reloaded(path);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetString("level"), "1");
}

TEST_F(PreferenceStoreTest, InvalidUtf8IsStoredAsReplacementCharacters) {
    PreferenceStore store(path);
    store.SetString("bad",
                    "a\xff"
                    "b");
    store.SetString("good", "ok");
    ASSERT_TRUE(store.Save());
    PreferenceStore reloaded(path);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetString("bad"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(reloaded.GetString("good"), "ok");
}

TEST(PreferenceStoreDefaultPathTest, FollowsTheDataHomeRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/data", "/home/u", "/data/knifeline/prefs.json"},
        {nullptr, "/home/u", "/home/u/.local/share/knifeline/prefs.json"},
        {"", "/home/u", "/home/u/.local/share/knifeline/prefs.json"},
        {"relative/dir", "/home/u", "/home/u/.local/share/knifeline/prefs.json"},
        {nullptr, nullptr, "prefs.json"},
    };
    for (const Case& c : cases) {
        auto lookup = [&](const char* name) -> const char* {
            return std::string(name) == "XDG_DATA_HOME" ? c.xdgDataHome
                : std::string(name) == "HOME"           ? c.home
                                                        : nullptr;
        };
        EXPECT_EQ(PreferenceStore::DefaultPath(lookup), c.expected);
    }
}
