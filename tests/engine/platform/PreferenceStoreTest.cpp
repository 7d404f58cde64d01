/*
 * Checks how PreferenceStore carries string preferences between memory and a JSON file, and what
 * it does when that file is damaged, refused or cannot be written. The fixture gives each test its
 * own folder under the system's temporary folder. Most tests drive one store through SetString,
 * Save or Load, then read the result back through a second store, so that the values must have
 * come from disk. Many also compare the names left in the folder, which shows backups, kept files
 * and leftovers. The last tests cover the default path and a subclass that stores its text in a
 * string instead of a file.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::PreferenceStore;
using engine::Result;
namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id in the folder name keep tests that run at the same time in
        // separate processes from sharing files.
        folder = fs::temp_directory_path() /
            ("knifeline-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left. A missing folder is
        // no error here, and the folder is not created, so each test starts with no file and no
        // parent folder.
        fs::remove_all(folder);
        path = (folder / "data" / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Puts bytes on disk without going through the store, so a test can plant text that Save would
    // not write. Missing parent folders are made first, and any existing file is cut to nothing
    // before the new text goes in.
    static void WriteRaw(const std::string& file, const std::string& text) {
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    // A store saved twice, level "1" then "2": the backup holds the first.
    PreferenceStore SavedTwice() const {
        PreferenceStore store(path);
        store.SetString("level", "1");
        // EXPECT is used because gtest's ASSERT macros return without a value, which does not
        // compile in a function that returns a store.
        EXPECT_TRUE(store.Save());
        store.SetString("level", "2");
        EXPECT_TRUE(store.Save());
        return store;
    }

    // Lists the folder that holds the main file, not the outer one. The names are sorted because
    // directory iteration has no fixed order and the tests compare whole lists. If the folder does
    // not exist, the iterator throws and the test fails.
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
    // Checks the outer folder, so neither it nor the data folder inside may appear.
    EXPECT_FALSE(fs::exists(folder)) << "loading must not create anything";
}

TEST_F(PreferenceStoreTest, RoundTripKeepsEveryKindOfText) {
    // Each entry strains a different part of the JSON writing: JSON text held as a string, quotes
    // and backslashes in a key, control characters in a value, text outside ASCII, an empty key
    // and an empty value.
    const std::map<std::string, std::string> values = {
        {"PlayerData", R"({"version":"1.0.0","level":7,"sound":true})"},
        {"quote\"and\\backslash", "line\nbreak\ttab"},
        {"ключ", "값 — 鍵 🗡"},
        {"", "empty key"},
        {"empty value", ""},
    };
    {
        // This store goes out of scope before the file is read, so nothing can pass to the second
        // store except through the disk.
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
        // The fallback "?" is not among the values, so a key that was lost cannot pass for the one
        // whose value is empty.
        EXPECT_EQ(loaded.GetString(key, "?"), value) << key;
    }
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"prefs.json"}) << "no temporary file left behind";
}

TEST_F(PreferenceStoreTest, GetSetDelete) {
    PreferenceStore store(path);
    EXPECT_EQ(store.GetString("a", "fallback"), "fallback");
    store.SetString("a", "1");
    // A second SetString on the same key replaces the value and does not add an entry.
    store.SetString("a", "2");
    store.SetString("b", "3");
    EXPECT_EQ(store.GetString("a"), "2");
    store.DeleteKey("a");
    // Deleting a key that was not set does nothing; "b" must survive both deletions.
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
    // Set after the save, so it exists in memory only. Load has to drop it, which shows that
    // loading replaces the values and does not merge them.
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

    // The backup has the same format as the main file, so a store opened on the backup's path can
    // read it directly.
    PreferenceStore backup(store.BackupPath());
    ASSERT_TRUE(backup.Load());
    EXPECT_EQ(backup.GetString("level"), "1");
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST_F(PreferenceStoreTest, LoadAndSaveClearTemporaryFilesOfKilledSavesAtOnce) {
    const pid_t child = ::fork();
    // The child leaves through _exit so that it does not run the exit handlers or flush the
    // buffers it copied from the test process. Once waitpid has reaped it, its pid names no
    // process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    const std::string live = std::to_string(::getpid());
    const std::vector<std::pair<const char*, std::function<Result<void>(PreferenceStore&)>>> operations = {
        {"load", [](PreferenceStore& s) { return s.Load(); }},
        {"save", [](PreferenceStore& s) { return s.Save(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        // Both operations use the same path, so the folder is emptied for each one. Otherwise the
        // leftovers that survived the load would be there when the save is tested.
        fs::remove_all(folder);
        PreferenceStore store = SavedTwice();
        // Just written, as by a save killed a moment ago: no age is waited for.
        for (const std::string& leftover : {"prefs.json.tmp-" + dead + "-0", "prefs.json.bak.tmp-" + dead + "-1",
                                            "prefs.json.tmp-" + live + "-2", "other.json.tmp-" + dead + "-0"})
            WriteRaw((fs::path(path).parent_path() / leftover).string(), "{\"level\": ");

        // Two of the four leftovers must go: those with the dead pid that belong to prefs.json and
        // prefs.json.bak. The one with this process's pid could belong to a save still under way,
        // and the one for other.json is not this store's to remove.
        auto done = operation(store);
        ASSERT_TRUE(done) << done.Error();
        // Clearing leftovers is routine, so it must not raise a warning.
        EXPECT_TRUE(store.Warning().empty()) << store.Warning();
        EXPECT_EQ(store.GetString("level"), "2");
        std::vector<std::string> kept = {"other.json.tmp-" + dead + "-0", "prefs.json", "prefs.json.bak",
                                         "prefs.json.tmp-" + live + "-2"};
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(FilesInFolder(), kept);
    }
}

TEST_F(PreferenceStoreTest, DamagedMainFileFallsBackToTheBackup) {
    // Valid JSON that is 9 bytes over the limit: MAX_FILE_BYTES of 'x' plus 7 characters before
    // them and 2 after. Only its size can be the reason to refuse it.
    const std::string big = "{\"a\": \"" + std::string(PreferenceStore::MAX_FILE_BYTES, 'x') + "\"}";
    // Each damage is applied to a good main file holding level "2". The list covers text that does
    // not parse, JSON of the wrong shape, nesting 100000 deep that a recursive parser could
    // overflow the stack on, a file over the limit and no file at all.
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
        // Only the files matter here, so the returned store is dropped. They hold level "2" in the
        // main file and "1" in the backup, which lets the value loaded below tell which one was
        // read.
        SavedTwice();
        damage();

        PreferenceStore reloaded(path);
        // Set before Load to show that falling back to the backup also replaces what was in
        // memory.
        reloaded.SetString("stale", "x");
        auto loaded = reloaded.Load();
        ASSERT_TRUE(loaded) << loaded.Error();
        EXPECT_EQ(reloaded.GetString("level"), "1");
        EXPECT_FALSE(reloaded.HasKey("stale"));
        // The load counts as a success, so the warning is the sign that older values were used.
        EXPECT_NE(reloaded.Warning().find("backup"), std::string::npos) << reloaded.Warning();

        // The damaged main file must not become the backup at the next save.
        reloaded.SetString("level", "3");
        ASSERT_TRUE(reloaded.Save());
        PreferenceStore backup(reloaded.BackupPath());
        ASSERT_TRUE(backup.Load());
        // After this save the main file holds "3" and the backup still "1". Had the save copied
        // the main file as usual, the only good older copy would have been overwritten with
        // damaged text.
        EXPECT_EQ(backup.GetString("level"), "1");
    }
}

TEST_F(PreferenceStoreTest, BothFilesBrokenStartsEmptyWithAnError) {
    WriteRaw(path, "{\"level\": ");
    // Both files exist but neither can be used: the main one is cut off and the backup is empty.
    // This differs from a first start, where no file exists and Load succeeds.
    WriteRaw(path + ".bak", "");
    PreferenceStore store(path);
    store.SetString("stale", "x");
    auto loaded = store.Load();
    ASSERT_FALSE(loaded);
    // The failed load still clears the memory, so the stale value does not survive.
    EXPECT_EQ(store.Count(), 0u);
    // The closing quote matters: "prefs.json'" does not match inside "prefs.json.bak'", so the two
    // checks together prove that the error names both files.
    EXPECT_NE(loaded.Error().find("prefs.json'"), std::string::npos) << loaded.Error();
    EXPECT_NE(loaded.Error().find("prefs.json.bak' is empty"), std::string::npos) << loaded.Error();

    // The store stays usable and the next save repairs the main file.
    store.SetString("level", "1");
    ASSERT_TRUE(store.Save());
    PreferenceStore reloaded(path);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetString("level"), "1");
}

namespace {

// Returns the exact bytes, as stream buffer iterators do not skip white space. A file that cannot
// be opened gives an empty string, which fails the comparison with any text that is not empty.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

} // namespace

TEST_F(PreferenceStoreTest, ARefusedFileIsKeptAsideBeforeTheFirstSaveReplacesIt) {
    struct Damage {
        const char* name;
        std::string mainText; // written over a good main file
        bool unreadable;
    };
    std::vector<Damage> damages = {
        {"not JSON", "level=7", false},
        {"not strings", R"({"PlayerData": 7})", false},
        {"not an object", R"(["PlayerData"])", false},
    };
    // Root can read a file whatever its mode, so this case would load normally there and is left
    // out. Its text is valid, which leaves the permissions as the only reason for the refusal.
    if (::geteuid() != 0) damages.push_back({"permission denied", R"({"PlayerData": "level 7"})", true});
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        fs::remove_all(folder);
        WriteRaw(path, d.mainText);
        if (d.unreadable) fs::permissions(path, fs::perms::none);

        PreferenceStore store(path);
        EXPECT_FALSE(store.Load()) << "no backup to fall back to";
        store.SetString("PlayerData", "defaults");
        auto saved = store.Save();
        ASSERT_TRUE(saved) << saved.Error();
        // The folder was emptied for this case, so number 1 is the first free name.
        const std::string kept = path + ".rejected-1";
        EXPECT_NE(store.Warning().find("kept as '" + kept + "'"), std::string::npos) << store.Warning();
        // The file that was made unreadable may still have no permissions under its new name. The
        // owner's rights are given back so that ReadAll can open it.
        fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ReadAll(kept), d.mainText);
        PreferenceStore reloaded(path);
        ASSERT_TRUE(reloaded.Load());
        EXPECT_EQ(reloaded.GetString("PlayerData"), "defaults");

        // Kept once: later saves replace only what they wrote themselves.
        ASSERT_TRUE(store.Save());
        // The first save had only the refused file to replace, so it left no backup. The next one
        // turns the store's own file into prefs.json.bak, and a further save must not add a
        // rejected-2.
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.json.rejected-1"}));
        EXPECT_EQ(ReadAll(kept), d.mainText);
    }
}

TEST_F(PreferenceStoreTest, BothRefusedFilesAreKeptAndTheValuesTheReaderRefusedToo) {
    WriteRaw(path, "{\"level\": ");
    // An empty array is valid JSON but not an object, so the backup is refused for its shape while
    // the main file fails to parse.
    WriteRaw(path + ".bak", "[]");
    PreferenceStore store(path);
    EXPECT_FALSE(store.Load());
    store.SetString("level", "1");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadAll(path + ".rejected-1"), "{\"level\": ");
    EXPECT_EQ(ReadAll(path + ".bak.rejected-1"), "[]");

    // A store that loads, but whose values the reader refuses, is kept the same way.
    const std::string refused = R"({"PlayerData": "{\"level\": \"seven\"}"})";
    fs::remove_all(folder);
    WriteRaw(path, refused);
    PreferenceStore readable(path);
    ASSERT_TRUE(readable.Load());
    // Has to come after Load and before Save: it marks the loaded file as one to keep, and the
    // next save acts on that before it replaces the file.
    readable.KeepLoadedAside();
    readable.SetString("PlayerData", "defaults");
    ASSERT_TRUE(readable.Save());
    EXPECT_EQ(ReadAll(path + ".rejected-1"), refused);
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeKeptIsNotReplaced) {
    WriteRaw(path, "level=7");
    // Every name for a kept file is taken.
    for (int n = 1; n <= 1000; ++n) WriteRaw(path + ".rejected-" + std::to_string(n), "");
    PreferenceStore store(path);
    // The text is not JSON and there is no backup, so the load fails and the next save has to keep
    // the file first.
    EXPECT_FALSE(store.Load());
    store.SetString("level", "1");
    auto saved = store.Save();
    ASSERT_FALSE(saved);
    // With names 1 to 1000 taken the file cannot be kept, so the save stops before it touches the
    // main file. The new value stays in memory.
    EXPECT_NE(saved.Error().find("not replaced"), std::string::npos) << saved.Error();
    EXPECT_EQ(ReadAll(path), "level=7");
    EXPECT_EQ(store.GetString("level"), "1");
}

TEST_F(PreferenceStoreTest, FilesAndFoldersAreTheUsersOnly) {
    // With the mask at 0 the system takes no permission bits away, so the modes checked below come
    // from the store itself. The mask belongs to the whole process and is put back afterwards.
    const mode_t previous = ::umask(0);
    PreferenceStore store(path);
    store.SetString("level", "1");
    ASSERT_TRUE(store.Save());
    // The second save makes the backup, whose mode is checked too.
    ASSERT_TRUE(store.Save());
    ::umask(previous);
    const auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(folder), fs::perms::owner_all) << "every folder the save made";
    EXPECT_EQ(mode(fs::path(path).parent_path()), fs::perms::owner_all);
    for (const std::string& file : {path, store.BackupPath()})
        EXPECT_EQ(mode(file), fs::perms::owner_read | fs::perms::owner_write) << file;
}

TEST_F(PreferenceStoreTest, OnlyARegularFileIsRead) {
    fs::create_directories(fs::path(path).parent_path());
    // Opening a FIFO for reading normally blocks until some process opens it for writing. A plain
    // open would hang this test and not fail it.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    PreferenceStore store(path);
    auto loaded = store.Load();
    ASSERT_FALSE(loaded) << "a FIFO without a writer is refused, not waited on";
    EXPECT_NE(loaded.Error().find("not a regular file"), std::string::npos) << loaded.Error();
}

TEST_F(PreferenceStoreTest, UnwritableFolderFailsAndKeepsValues) {
    // The parent "folder" is a regular file, which stops root as well as anyone else.
    WriteRaw((folder / "data").string(), "a file, not a folder");
    PreferenceStore store(path);
    store.SetString("level", "5");
    auto saved = store.Save();
    ASSERT_FALSE(saved);
    // This is the system's text for ENOTDIR, so the error must pass on the real cause. The value
    // is still in memory after the failure.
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
    // A file cannot be renamed over a folder, so the save fails at its last step, when the
    // temporary file already exists. The "prefs.json" in the list below is this folder.
    fs::create_directories(fs::path(path) / "inside");

    store.SetString("level", "3");
    auto saved = store.Save();
    ASSERT_FALSE(saved);
    EXPECT_EQ(store.GetString("level"), "3");
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"})) << "temporary file removed";
    PreferenceStore backup(store.BackupPath());
    ASSERT_TRUE(backup.Load());
    // The backup still holds "1" from the second save, so the failed third save did not touch it.
    EXPECT_EQ(backup.GetString("level"), "1");
}

TEST_F(PreferenceStoreTest, RefusesToSaveWhatItCouldNotLoadBack) {
    PreferenceStore store(path);
    store.SetString("level", "1");
    ASSERT_TRUE(store.Save());
    // The value alone fills the limit, and the key, quotes and braces around it push the text
    // over. Writing it would leave a file that Load refuses.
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
    // The byte 0xFF cannot occur in UTF-8. The literal is split because "\xffb" would read the b
    // as another hex digit.
    store.SetString("bad",
                    "a\xff"
                    "b");
    store.SetString("good", "ok");
    ASSERT_TRUE(store.Save());
    PreferenceStore reloaded(path);
    ASSERT_TRUE(reloaded.Load());
    // The bytes EF BF BD are U+FFFD, the replacement character. Only the bad byte changes; the
    // letters around it and the other key are kept.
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
    // An absolute XDG_DATA_HOME wins. When it is unset, empty or relative, HOME with .local/share
    // is used, and with neither the result is a bare file name relative to the working directory.
    const std::vector<Case> cases = {
        {"/data", "/home/u", "/data/knifeline/prefs.json"},
        {nullptr, "/home/u", "/home/u/.local/share/knifeline/prefs.json"},
        {"", "/home/u", "/home/u/.local/share/knifeline/prefs.json"},
        {"relative/dir", "/home/u", "/home/u/.local/share/knifeline/prefs.json"},
        {nullptr, nullptr, "prefs.json"},
    };
    for (const Case& c : cases) {
        // Takes the place of the environment, so the cases need not change the variables of the
        // test process. A null result stands for an unset variable.
        auto lookup = [&](const char* name) -> const char* {
            return std::string(name) == "XDG_DATA_HOME" ? c.xdgDataHome
                : std::string(name) == "HOME"           ? c.home
                                                        : nullptr;
        };
        EXPECT_EQ(PreferenceStore::DefaultPath(lookup), c.expected);
    }
}

namespace {

// A store kept somewhere other than a file, as the browser's is: the whole text under one name.
class TextPreferenceStore final : public PreferenceStore {
public:
    // The name passed to the base is only a label that shows up in error messages; no file is
    // opened under it. The string is borrowed and must outlive the store.
    explicit TextPreferenceStore(std::string* medium) : PreferenceStore("memory:prefs"), _medium(medium) {}
    // An empty medium counts as a first start, so the values are cleared and the load succeeds.
    // Any other text goes to the base class, which parses it and replaces the values only if it is
    // good.
    engine::Result<void> Load() override {
        if (!_medium->empty()) return ReplaceWithStoredText(Path(), *_medium);
        ClearValues();
        return engine::Result<void>::Ok();
    }
    engine::Result<void> Save() override {
        *_medium = StoredText();
        return engine::Result<void>::Ok();
    }

private:
    std::string* _medium;
};

TEST(PreferenceStoreSubclassTest, ADerivedStoreKeepsTheSameTextWhereverItPutsIt) {
    std::string medium;
    TextPreferenceStore store(&medium);
    store.SetString("PlayerData", "{\"level\":2}");
    store.SetString("other", "\xC3\xA9t\xC3\xA9");
    // Through the base class, as the player-data manager saves it.
    PreferenceStore& base = store;
    ASSERT_TRUE(base.Save());
    // The exact text is pinned: keys in order, two spaces of indent, a final newline, and é
    // written as its UTF-8 bytes, not as an escape. The quotes in PlayerData are escaped because
    // its JSON is stored as a string.
    EXPECT_EQ(medium, "{\n  \"PlayerData\": \"{\\\"level\\\":2}\",\n  \"other\": \"\xC3\xA9t\xC3\xA9\"\n}\n");
    TextPreferenceStore reloaded(&medium);
    ASSERT_TRUE(static_cast<PreferenceStore&>(reloaded).Load());
    EXPECT_EQ(reloaded.GetString("PlayerData"), "{\"level\":2}");
    EXPECT_EQ(reloaded.Count(), 2u);
}

TEST(PreferenceStoreSubclassTest, DamagedStoredTextFailsAndKeepsTheValuesInMemory) {
    std::string medium = "{\"a\": \"1\"}";
    TextPreferenceStore store(&medium);
    ASSERT_TRUE(store.Load());
    store.SetString("b", "2");
    // Text that is cut off, an array, a number as a value, and blanks. The blanks are not an empty
    // string, so they reach the parser and do not count as a first start.
    for (const char* damaged : {"{\"a\": ", "[\"a\"]", "{\"a\": 1}", "   "}) {
        medium = damaged;
        const auto loaded = store.Load();
        EXPECT_FALSE(loaded) << damaged;
        EXPECT_NE(loaded.Error().find("memory:prefs"), std::string::npos) << loaded.Error();
        // Unlike the file store, which is empty after both its files fail, this path leaves both
        // the loaded and the unsaved value as they were.
        EXPECT_EQ(store.GetString("a"), "1") << damaged;
        EXPECT_EQ(store.GetString("b"), "2") << damaged;
    }
}

} // namespace
