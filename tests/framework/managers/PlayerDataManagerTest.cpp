/*
 * Runs the player data manager against a real preference file and checks the record in memory, the
 * text on disk and the log lines. A typical test starts a manager, changes its live record, saves,
 * and then reads the file through a separate store object or starts a second manager. The store
 * and the app version are set on the class, not on a manager, so they must be in place before a
 * manager is created. Informational and error lines land in two separate lists, which tests clear
 * to look at one step alone.
 */
#include "framework/managers/PlayerDataManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "framework/managers/PlayerData.h"
#include "framework/managers/PlayerDataExample.h"
#include "support/WorldFixture.h"

using namespace Frameworks::Managers;
using engine::PreferenceStore;
using Frameworks::GameTexts::GameLanguage;
namespace fs = std::filesystem;

namespace {

// A prefix: the refusal tests append the expected description directly after the comma, so there
// is no space at the end.
const std::string LOAD_FAILED = "[PlayerDataManager] Player Data Load Failed ,";
const std::string NONE_SAVED = "[PlayerDataManager] Player Data Load Failed , There is none saved playerdata.";
const std::string LOADING = "[PlayerDataManager] Loading Player Data";
const std::string LOADED = "[PlayerDataManager] Player Data Loaded.";
const std::string MISMATCH = "[PlayerDataManager] Player Data Version Mismatch.";
const std::string SAVING = "[PlayerDataManager] Saving Player Data.";
const std::string SAVED = "[PlayerDataManager] Player Data Saved.";
const std::string RESET = "[PlayerDataManager] Reset playerdata.";

// The exact text of an untouched record after a save under version 1.0.0. Member order and the
// absence of spaces matter, since tests compare it as a whole string.
const std::string DEFAULT_RECORD_1_0_0 =
    R"({"version":"1.0.0","bestScore":0,"level":1,"sound":true,"haptic":true,"language":0,)"
    R"("hasLanguageChanged":false,"firstPlayedDate":"","lastPlayedDate":""})";

class PlayerDataManagerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Test name and process id keep tests and parallel runs out of each other's files. The
        // folder is removed here but not created, so a test that needs a raw file in it must
        // create it first.
        folder = fs::temp_directory_path() /
            ("knifeline-playerdata-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        path = (folder / "prefs.json").string();
        // Store and version are static settings that would carry over from the previous test, so
        // both are set again here.
        PlayerDataManager::SetPreferenceStore(std::make_shared<PreferenceStore>(path));
        PlayerDataManager::SetAppVersion("1.0.0");
    }
    void TearDown() override {
        // The world goes down first, while the folder still exists; the files are deleted only
        // afterwards.
        WorldFixture::TearDown();
        fs::remove_all(folder);
    }

    // One start of the app: a fresh store object on the same file, then the manager.
    PlayerDataManager* Start() {
        // A new store object has nothing cached from the previous start, so what the manager loads
        // must come from the file.
        PlayerDataManager::SetPreferenceStore(std::make_shared<PreferenceStore>(path));
        return engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    }
    void Stop(PlayerDataManager* manager) { world->DestroyImmediate(&manager->gameObject()); }

    // What is on disk under the record's key, as another run would read it.
    std::string StoredText() const {
        // Reads through its own store object, so a value that was set but never written to disk
        // cannot pass. The checks are EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        PreferenceStore store(path);
        EXPECT_TRUE(store.Load());
        EXPECT_TRUE(store.HasKey(PlayerDataManager::STORE_KEY));
        return store.GetString(PlayerDataManager::STORE_KEY);
    }
    // Puts text under the record's key in a well-formed store file. The record can thus be bad
    // while the file around it is good; the damaged-file test writes raw bytes instead.
    void WriteStoredText(const std::string& text) const {
        PreferenceStore store(path);
        store.SetString(PlayerDataManager::STORE_KEY, text);
        ASSERT_TRUE(store.Save());
    }

    // Keeps informational lines that start with the manager's tag, in logged order, so output from
    // other parts of the engine cannot upset the exact comparisons. Errors are not included.
    std::vector<std::string> ManagerLines() const {
        std::vector<std::string> out;
        for (const auto& line : infos)
            if (line.rfind("[PlayerDataManager]", 0) == 0) out.push_back(line);
        return out;
    }

    fs::path folder;
    std::string path;
};

// The version is empty here because a fresh record gets one only when it is saved.
void ExpectDefaults(const PlayerDataBase& record) {
    EXPECT_EQ(record.version, "");
    EXPECT_EQ(record.bestScore, 0);
    EXPECT_EQ(record.level, 1);
    EXPECT_TRUE(record.sound);
    EXPECT_TRUE(record.haptic);
    EXPECT_EQ(record.language, GameLanguage::English);
    EXPECT_FALSE(record.hasLanguageChanged);
    EXPECT_EQ(record.firstPlayedDate, "");
    EXPECT_EQ(record.lastPlayedDate, "");
}

} // namespace

TEST_F(PlayerDataManagerTest, FirstStartUsesDefaultsAndWritesNothingUntilSaved) {
    PlayerDataManager* manager = Start();

    EXPECT_EQ(PlayerDataManager::Instance.Get(), manager);
    ASSERT_NE(manager->playerData(), nullptr);
    ExpectDefaults(*manager->playerData());
    EXPECT_EQ(ManagerLines(), std::vector<std::string>{NONE_SAVED});
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(fs::exists(path)) << "a load must not write the store";

    manager->SavePlayerData();
    EXPECT_EQ(StoredText(), DEFAULT_RECORD_1_0_0);
    // The save stamps the app version into the live record as well as the stored text: it was
    // empty before and is 1.0.0 now.
    EXPECT_EQ(manager->playerData()->version, "1.0.0");
}

TEST_F(PlayerDataManagerTest, SecondStartKeepsTheStoredValues) {
    PlayerDataManager* first = Start();
    PlayerDataBase& record = *first->playerData();
    // The values differ from the defaults, so a second start that fell back to defaults would be
    // noticed. Haptic stays untouched to show that an unchanged member also survives.
    record.level = 5;
    record.bestScore = 12;
    record.sound = false;
    record.language = GameLanguage::Korean;
    record.firstPlayedDate = "2024-03-01 10:00:00";
    first->SavePlayerData();
    Stop(first);
    infos.clear();

    PlayerDataManager* second = Start();
    const PlayerDataBase& loaded = *second->playerData();
    EXPECT_EQ(loaded.version, "1.0.0");
    EXPECT_EQ(loaded.level, 5);
    EXPECT_EQ(loaded.bestScore, 12);
    EXPECT_FALSE(loaded.sound);
    EXPECT_TRUE(loaded.haptic);
    EXPECT_EQ(loaded.language, GameLanguage::Korean);
    EXPECT_EQ(loaded.firstPlayedDate, "2024-03-01 10:00:00");
    EXPECT_EQ(ManagerLines(), (std::vector<std::string>{LOADING, LOADED}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerDataManagerTest, RecordOfAnotherVersionIsLoadedUnchangedAndAnnounced) {
    PlayerDataManager::SetAppVersion("1.0");
    PlayerDataManager* first = Start();
    first->playerData()->level = 4;
    first->playerData()->haptic = false;
    first->SavePlayerData();
    Stop(first);
    infos.clear();

    std::vector<std::pair<std::string, std::string>> announced;
    // Added before the second start because the event is raised during creation: the announcement
    // is checked right after Start, with no frame in between.
    PlayerDataManager::Events::OnVersionMismatch.Add(
        [&](std::string stored, std::string running) { announced.emplace_back(stored, running); });
    PlayerDataManager::SetAppVersion("1.1");
    PlayerDataManager* second = Start();

    EXPECT_EQ(announced, (std::vector<std::pair<std::string, std::string>>{{"1.0", "1.1"}}));
    EXPECT_EQ(ManagerLines(), (std::vector<std::string>{LOADING, LOADED, MISMATCH}));
    // Loading only reports the difference. The version moves to 1.1 at the next save, while level
    // 4 is carried over.
    EXPECT_EQ(second->playerData()->version, "1.0") << "no migration: the record stays as stored";
    EXPECT_EQ(second->playerData()->level, 4);
    EXPECT_FALSE(second->playerData()->haptic);

    second->SavePlayerData();
    EXPECT_NE(StoredText().find(R"({"version":"1.1","bestScore":0,"level":4,)"), std::string::npos) << StoredText();
}

TEST_F(PlayerDataManagerTest, SameVersionRaisesNoMismatch) {
    WriteStoredText(DEFAULT_RECORD_1_0_0);
    int raised = 0;
    PlayerDataManager::Events::OnVersionMismatch.Add([&](std::string, std::string) { ++raised; });
    Start();
    EXPECT_EQ(raised, 0);
}

// One stored text that must be refused. The label doubles as the test name suffix, so it has to be
// unique and made of letters, digits or underscores.
struct RefusedCase {
    const char* label;
    std::string stored;
    std::string description; // what follows the error prefix; empty: only the prefix is checked
};

// GoogleTest finds this overload by argument type and prints the label; without it, a failure
// would show the struct as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.label; }

// Joins the file fixture with the parameter interface, so each refused text gets its own folder
// and a fresh world.
class PlayerDataManagerRefusal : public PlayerDataManagerTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PlayerDataManagerRefusal, IsLoggedAsErrorAndLeavesTheDefaults) {
    const RefusedCase& c = GetParam();
    WriteStoredText(c.stored);

    PlayerDataManager* manager = Start();

    // Stops the test if the count is wrong, since the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(LOAD_FAILED, 0), 0u) << errors[0];
    if (!c.description.empty()) {
        EXPECT_EQ(errors[0], LOAD_FAILED + c.description);
    }
    // LOADING without LOADED: the attempt is announced, but a refused record is not reported as
    // loaded.
    EXPECT_EQ(ManagerLines(), std::vector<std::string>{LOADING});
    ExpectDefaults(*manager->playerData());

    manager->SavePlayerData();
    EXPECT_EQ(StoredText(), DEFAULT_RECORD_1_0_0) << "the live defaults are saved";
    // The refused record is not lost with them: it is kept beside the store, and the log says where.
    const std::string kept = path + ".rejected-1";
    // Opened as a store, not compared as bytes: the kept file must still be loadable and hold the
    // refused text under the same key.
    PreferenceStore keptStore(kept);
    ASSERT_TRUE(keptStore.Load());
    EXPECT_EQ(keptStore.GetString(PlayerDataManager::STORE_KEY), c.stored);
    EXPECT_TRUE(Logged("[PlayerDataManager] the refused file '" + path + "' is kept as '" + kept + "'"));
    // By now the file holds a good record, so a second save has nothing to set aside and must not
    // produce another numbered copy.
    manager->SavePlayerData();
    EXPECT_FALSE(fs::exists(path + ".rejected-2")) << "kept once, before the first save only";
}

// Covers text that does not parse, a wrong outer type, wrong member types and exceeded limits. For
// example, 3000000000 is a whole number but lies above 2147483647, so it is refused as out of
// range instead of being wrapped. In TooLarge the filler alone has MAX_RECORD_BYTES characters, so
// the braces and key push the record past the limit. TooDeep nests under a member the record does
// not know, which shows that unknown members are not exempt from the depth limit.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, PlayerDataManagerRefusal,
    ::testing::Values(
        RefusedCase{"NotJson", "not a record", ""}, RefusedCase{"Empty", "", ""},
        RefusedCase{"Truncated", R"({"version":"1.0.0","level":)", ""},
        RefusedCase{"Array", "[1,2]", "expected an object, got an array"},
        RefusedCase{"LevelAsText", R"({"level":"3"})", "field 'level': expected a whole number, got a string"},
        RefusedCase{"LevelFraction", R"({"level":1.5})", "field 'level': expected a whole number, got 1.5"},
        RefusedCase{"LevelPastInt32", R"({"level":3000000000})", "field 'level': number out of range"},
        RefusedCase{"SoundAsNumber", R"({"sound":1})", "field 'sound': expected true or false, got a number"},
        RefusedCase{"LanguageAsBool", R"({"language":true})",
                    "field 'language': expected a whole number, got a boolean"},
        RefusedCase{"VersionAsNumber", R"({"version":2})", "field 'version': expected a string, got a number"},
        RefusedCase{"TooLarge",
                    R"({"firstPlayedDate":")" + std::string(PlayerDataManager::MAX_RECORD_BYTES, 'x') + R"("})", ""},
        RefusedCase{"TooDeep", R"({"level":1,"x":[[[[[[[[[[1]]]]]]]]]]})", ""}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.label); });

TEST_F(PlayerDataManagerTest, FailedLoadKeepsTheLiveRecordAsItWas) {
    PlayerDataManager* manager = Start();
    manager->playerData()->level = 9;
    // Level comes first and is valid; sound is the member that fails. A loader writing straight
    // into the live record would leave level at 2 before it noticed the error.
    WriteStoredText(R"({"level":2,"sound":"yes"})");
    // The manager's present store was opened before this text was written, so a new one is set to
    // make the reload see it.
    PlayerDataManager::SetPreferenceStore(std::make_shared<PreferenceStore>(path));

    manager->LoadPlayerData();

    EXPECT_EQ(manager->playerData()->level, 9) << "a half-read record must not become live";
    ASSERT_EQ(errors.size(), 1u);
}

// Unknown members are skipped and absent ones keep their defaults, so a record with fewer or
// additional members still loads. An absent version stays empty and is not filled in at load.
TEST_F(PlayerDataManagerTest, MissingMembersKeepTheirDefaults) {
    WriteStoredText(R"({"level":4,"unknown":[1]})");
    PlayerDataManager* manager = Start();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(manager->playerData()->level, 4);
    EXPECT_TRUE(manager->playerData()->sound);
    EXPECT_EQ(manager->playerData()->version, "");
}

// Here the store file itself cannot be read, unlike the refusal cases, where only the record
// inside it is bad.
TEST_F(PlayerDataManagerTest, DamagedStoreFileIsRefusedWithoutCrashingAndKeptAtTheFirstSave) {
    fs::create_directories(folder);
    std::ofstream(path, std::ios::binary) << "\x01garbage{";
    PlayerDataManager* manager = Start();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(LOAD_FAILED, 0), 0u) << errors[0];
    ExpectDefaults(*manager->playerData());
    manager->SavePlayerData();
    std::ifstream kept(path + ".rejected-1", std::ios::binary);
    // Compared byte for byte, because a file that does not parse can only be kept as a raw copy.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "\x01garbage{");
}

// A level that fits an int but lies outside the playable range is corrected, not refused: 1000001
// becomes 1000000 and 0 becomes 1. Compare LevelPastInt32 above, where the number does not fit and
// the whole record is rejected. Both limits and their neighbors are included to catch an
// off-by-one.
TEST_F(PlayerDataManagerTest, AStoredLevelIsBroughtIntoRangeAtLoad) {
    struct Case {
        long long stored;
        int loaded;
    };
    const std::vector<Case> cases = {{2147483647, PlayerDataManager::MAX_LEVEL},
                                     {-2147483648LL, PlayerDataManager::MIN_LEVEL},
                                     {0, 1},
                                     {1000001, 1000000},
                                     {1000000, 1000000},
                                     {1, 1},
                                     {37, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        infos.clear();
        // The version matches the running one, so the level is the only thing about the record
        // that could draw a remark.
        WriteStoredText(R"({"version":"1.0.0","level":)" + std::to_string(c.stored) + "}");
        PlayerDataManager* manager = Start();
        EXPECT_EQ(manager->playerData()->level, c.loaded);
        const std::string note = "[PlayerDataManager] Stored level " + std::to_string(c.stored) +
            " is out of range, level " + std::to_string(c.loaded) + " is played.";
        // The note must appear exactly when the value changed: stored 1000000 loads as is and logs
        // nothing, stored 1000001 logs the correction.
        EXPECT_EQ(Logged(note), c.stored != c.loaded) << note;
        EXPECT_TRUE(errors.empty());
        // Each round needs its own start, so the old manager is destroyed before the next one is
        // created.
        Stop(manager);
    }
}

TEST_F(PlayerDataManagerTest, ResetWritesAFreshRecordWithTheCurrentVersionAtOnce) {
    PlayerDataManager* manager = Start();
    manager->playerData()->level = 8;
    manager->playerData()->hasLanguageChanged = true;
    manager->SavePlayerData();
    infos.clear();

    manager->ResetPlayerData();

    // The order shows that a reset saves by itself; no call to SavePlayerData follows it here.
    EXPECT_EQ(ManagerLines(), (std::vector<std::string>{RESET, SAVING, SAVED}));
    EXPECT_EQ(manager->playerData()->level, 1);
    EXPECT_FALSE(manager->playerData()->hasLanguageChanged);
    EXPECT_EQ(StoredText(), DEFAULT_RECORD_1_0_0);
    // A plain base record would pass the value checks above, so the dynamic type is checked
    // separately.
    EXPECT_NE(dynamic_cast<PlayerData*>(manager->playerData()), nullptr) << "the fresh record has the configured type";
}

TEST_F(PlayerDataManagerTest, SavingTwiceStoresIdenticalText) {
    PlayerDataManager* manager = Start();
    manager->playerData()->level = 3;
    manager->SavePlayerData();
    const std::string once = StoredText();
    manager->SavePlayerData();
    EXPECT_EQ(StoredText(), once);
    // The second save runs in full although nothing changed: SAVING and SAVED appear twice.
    EXPECT_EQ(ManagerLines(), (std::vector<std::string>{NONE_SAVED, SAVING, SAVED, SAVING, SAVED}));
}

// Pins the format that existing saves depend on: member order, language as a number (11 for
// Arabic) and quotes escaped with a backslash. Reordering members or renumbering the languages
// breaks this comparison.
TEST_F(PlayerDataManagerTest, StoredFormIsCompactJsonInDeclarationOrder) {
    PlayerDataManager* manager = Start();
    PlayerDataBase& record = *manager->playerData();
    record.bestScore = 250;
    record.level = 17;
    record.sound = false;
    record.haptic = true;
    record.language = GameLanguage::Arabic;
    record.hasLanguageChanged = true;
    record.firstPlayedDate = "03/01/2024 10:00:00";
    record.lastPlayedDate = "03/02/2024 \"late\"";
    manager->SavePlayerData();

    EXPECT_EQ(StoredText(),
              R"({"version":"1.0.0","bestScore":250,"level":17,"sound":false,"haptic":true,"language":11,)"
              R"("hasLanguageChanged":true,"firstPlayedDate":"03/01/2024 10:00:00",)"
              R"("lastPlayedDate":"03/02/2024 \"late\""})");
}

TEST_F(PlayerDataManagerTest, DerivedRecordTypeAddsItsMembersAfterTheBaseOnes) {
    engine::GameObject* holder = engine::GameObject::Create("PlayerDataManager");
    // The record type has to be chosen before the manager creates its record. Adding the component
    // to an inactive object delays that until SetActive(true), which leaves room to set
    // playerDataType.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<PlayerDataManager>();
    manager->playerDataType = PlayerDataType::Of<PlayerDataExample>("Frameworks::Managers::PlayerDataExample");
    holder->SetActive(true);

    manager->GetPlayerData<PlayerDataExample>().coin = 42;
    manager->SavePlayerData();
    EXPECT_EQ(StoredText(),
              R"({"version":"1.0.0","bestScore":0,"level":1,"sound":true,"haptic":true,"language":0,)"
              R"("hasLanguageChanged":false,"firstPlayedDate":"","lastPlayedDate":"","coin":42})");
    // Asking for a type other than the configured one throws instead of returning a wrongly cast
    // reference.
    EXPECT_THROW(manager->GetPlayerData<PlayerData>(), std::runtime_error);

    Stop(manager);
    // The second start repeats the inactive setup, because Start would give a manager with the
    // default record type, which has no coin member.
    holder = engine::GameObject::Create("PlayerDataManager");
    holder->SetActive(false);
    manager = holder->AddComponent<PlayerDataManager>();
    manager->playerDataType = PlayerDataType::Of<PlayerDataExample>("Frameworks::Managers::PlayerDataExample");
    holder->SetActive(true);
    EXPECT_EQ(manager->GetPlayerData<PlayerDataExample>().coin, 42);
}

TEST_F(PlayerDataManagerTest, KnifeGameRecordIsTheDefaultType) {
    PlayerDataManager* manager = Start();
    EXPECT_NO_THROW(manager->GetPlayerData<PlayerData>());
    EXPECT_THROW(manager->GetPlayerData<PlayerDataExample>(), std::runtime_error);
}

TEST_F(PlayerDataManagerTest, LosingFocusSavesTheRecordWithoutAQuit) {
    PlayerDataManager* manager = Start();
    manager->playerData()->level = 6;
    Frames(1);

    engine::InputEvent focusOut;
    focusOut.type = engine::InputEvent::Type::FocusOut;
    // The event is only queued here; the frame that follows delivers it to the manager, so the
    // file must not be read before then.
    world->PushEvent(focusOut);
    Frames(1);
    EXPECT_NE(StoredText().find(R"("level":6)"), std::string::npos) << StoredText();

    // The process ends here with no quit: the next start still has the progress.
    Stop(manager);
    // Start opens a new store on the same file, so level 6 can only come from the save made on
    // focus loss.
    EXPECT_EQ(Start()->playerData()->level, 6);
}

TEST_F(PlayerDataManagerTest, RegainingFocusDoesNotSave) {
    Start();
    engine::InputEvent focusOut, focusIn;
    focusOut.type = engine::InputEvent::Type::FocusOut;
    focusIn.type = engine::InputEvent::Type::FocusIn;
    world->PushEvent(focusOut);
    Frames(1);
    // Losing focus has just saved and logged, so those lines are dropped; anything found below
    // would come from regaining focus.
    infos.clear();
    world->PushEvent(focusIn);
    Frames(1);
    EXPECT_TRUE(ManagerLines().empty());
}

TEST_F(PlayerDataManagerTest, FailedWriteIsReportedAndNotCalledSaved) {
    // A regular file where the store's folder should be: the write cannot succeed.
    fs::create_directories(folder);
    std::ofstream(folder / "blocker") << "x";
    PlayerDataManager::SetPreferenceStore(
        std::make_shared<PreferenceStore>((folder / "blocker" / "prefs.json").string()));
    // Created directly because Start would set the store back to the normal path and undo the
    // blocked one.
    auto* manager = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    errors.clear();
    infos.clear();

    manager->SavePlayerData();

    // SAVING without SAVED: success is logged only after the write has worked.
    EXPECT_EQ(ManagerLines(), std::vector<std::string>{SAVING});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("[PlayerDataManager] Player Data Save Failed ,", 0), 0u) << errors[0];
}

TEST_F(PlayerDataManagerTest, RecordTooLargeToLoadBackIsNotSaved) {
    PlayerDataManager* manager = Start();
    manager->SavePlayerData();
    const std::string good = StoredText();
    // The date alone fills the size limit, so the complete record is over it. Such text would be
    // refused at the next load, so the save has to fail before it replaces the good record.
    manager->playerData()->lastPlayedDate = std::string(PlayerDataManager::MAX_RECORD_BYTES, 'x');
    errors.clear();

    manager->SavePlayerData();

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(StoredText(), good) << "the last good record stays stored";
}
