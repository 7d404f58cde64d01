/*
 * Loads the player record from a preference store at creation, holds it in memory, and writes it
 * back when focus is lost or the record is reset. The store and the app version are process-wide
 * and live in one Settings object, while the record belongs to the manager. Creation puts a
 * default record in place before loading, so a refused or absent stored record leaves those
 * defaults in play. Load and save errors are reported through the log.
 */
#include "framework/managers/PlayerDataManager.h"

#include <exception>
#include <utility>
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/JsonReader.h"

#ifndef KNIFELINE_VERSION_TEXT
// Applies only when the build defines no version; it is both the starting value and what a static
// reset restores.
#define KNIFELINE_VERSION_TEXT "1.0.0"
#endif

namespace Frameworks::Managers {

using engine::Log;
using engine::Result;

namespace {

constexpr const char* LOAD_FAILED = "[PlayerDataManager] Player Data Load Failed ,";
constexpr const char* SAVE_FAILED = "[PlayerDataManager] Player Data Save Failed ,";

// Process-wide settings of the managers, reset with the other statics.
struct Settings {
    std::shared_ptr<engine::PreferenceStore> store;
    bool storeLoaded = false;
    std::string appVersion = KNIFELINE_VERSION_TEXT;

    // A captureless callback gets the object back through `self`. The destructor unregisters it,
    // so a later reset cannot reach a destroyed object.
    Settings() {
        engine::StaticResets::Register(this, [](void* self) {
            auto& s = *static_cast<Settings*>(self);
            s.store.reset();
            s.storeLoaded = false;
            s.appVersion = KNIFELINE_VERSION_TEXT;
        });
    }
    ~Settings() { engine::StaticResets::Unregister(this); }
    // The registration is tied to this object's address, so a copy would not be covered by it.
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

// The store, read from its file the first time it is used.
Result<void> LoadedStore(std::shared_ptr<engine::PreferenceStore>& out) {
    out = PlayerDataManager::GetPreferenceStore();
    Settings& s = TheSettings();
    if (s.storeLoaded) return Result<void>::Ok();
    // Set before the read, so a failed load is reported once and not repeated: later calls return
    // Ok with the store as it stands.
    s.storeLoaded = true;
    Result<void> loaded = out->Load();
    if (loaded && !out->Warning().empty()) Log::Info("[PlayerDataManager] " + out->Warning());
    return loaded;
}

} // namespace

void PlayerDataManager::SetPreferenceStore(std::shared_ptr<engine::PreferenceStore> store) {
    Settings& s = TheSettings();
    s.store = std::move(store);
    // Makes the next use read the new store, even if the previous one had been loaded.
    s.storeLoaded = false;
}

// Creates the default store on demand, which also covers the first use after a static reset.
std::shared_ptr<engine::PreferenceStore> PlayerDataManager::GetPreferenceStore() {
    Settings& s = TheSettings();
    if (!s.store) {
        s.store = std::make_shared<engine::PreferenceStore>(engine::PreferenceStore::DefaultPath());
        s.storeLoaded = false;
    }
    return s.store;
}

void PlayerDataManager::SetAppVersion(std::string version) { TheSettings().appVersion = std::move(version); }

const std::string& PlayerDataManager::AppVersion() { return TheSettings().appVersion; }

void PlayerDataManager::OnCreate() {
    Instance = this;
    // Must come before the load, which returns early on failure and leaves this record in use.
    _playerData = playerDataType.Create();
    LoadPlayerData();
}

void PlayerDataManager::OnFocusChange(bool focused) {
    if (!focused) SavePlayerData();
}

// Reads into a fresh record because ReadFields can fail halfway; the half-filled one is then
// discarded and _playerData stays untouched. Members missing from the text keep the defaults of
// the new record.
Result<std::unique_ptr<PlayerDataBase>> PlayerDataManager::ParseRecord(const std::string& text) const {
    using R = Result<std::unique_ptr<PlayerDataBase>>;
    Result<nlohmann::json> parsed = engine::JsonReader::Parse(text, {MAX_RECORD_BYTES, MAX_RECORD_DEPTH});
    if (!parsed) return R::Fail(parsed.Error());
    std::unique_ptr<PlayerDataBase> record = playerDataType.Create();
    Result<void> read = record->ReadFields(parsed.Value());
    if (!read) return R::Fail(read.Error());
    return R::Ok(std::move(record));
}

void PlayerDataManager::LoadPlayerData() {
    std::shared_ptr<engine::PreferenceStore> store;
    if (Result<void> loaded = LoadedStore(store); !loaded) {
        Log::Error(LOAD_FAILED + loaded.Error());
        return;
    }
    if (!store->HasKey(STORE_KEY)) {
        Log::Info("[PlayerDataManager] Player Data Load Failed , There is none saved playerdata.");
        return;
    }
    Log::Info("[PlayerDataManager] Loading Player Data");
    // An exception, for instance from a game's own ReadFields, is treated like a record that
    // failed to parse.
    try {
        Result<std::unique_ptr<PlayerDataBase>> record = ParseRecord(store->GetString(STORE_KEY));
        if (!record) {
            RefuseStored(record.Error(), *store);
            return;
        }
        _playerData = std::move(record).Value();
    } catch (const std::exception& e) {
        RefuseStored(e.what(), *store);
        return;
    }
    Log::Info("[PlayerDataManager] Player Data Loaded.");
    BringLevelIntoRange(*_playerData);
    // Copied because a handler of the event may save, and saving overwrites the record's version.
    // The handlers run last, when the record is in place and its level is in range.
    const std::string stored = _playerData->version;
    if (stored != AppVersion()) {
        Log::Info("[PlayerDataManager] Player Data Version Mismatch.");
        Events::OnVersionMismatch.Invoke(stored, AppVersion());
    }
}

void PlayerDataManager::RefuseStored(const std::string& reason, engine::PreferenceStore& store) {
    Log::Error(LOAD_FAILED + reason);
    // The defaults go on in memory, but the stored record must outlive the next save.
    store.KeepLoadedAside();
}

// Moves the level to the nearer limit. The correction is made in memory and reaches the store with
// the next save.
void PlayerDataManager::BringLevelIntoRange(PlayerDataBase& record) {
    if (record.level >= MIN_LEVEL && record.level <= MAX_LEVEL) return;
    const int stored = record.level;
    record.level = stored < MIN_LEVEL ? MIN_LEVEL : MAX_LEVEL;
    Log::InfoFormat("[PlayerDataManager] Stored level {0} is out of range, level {1} is played.", stored, record.level);
}

void PlayerDataManager::SavePlayerData() {
    if (!_playerData) {
        // Saving defaults here would overwrite the stored progress.
        Log::Error(std::string(SAVE_FAILED) + "there is no player data before the manager's creation step");
        return;
    }
    // Stamped before the text is made, so the next load reports a mismatch only if the app version
    // has changed by then.
    _playerData->version = AppVersion();
    Log::Info("[PlayerDataManager] Saving Player Data.");
    const std::string text = _playerData->ToJson();
    // The same limit applies when parsing, so a longer text could not be loaded again. Returning
    // here leaves the stored record as it was.
    if (text.size() > MAX_RECORD_BYTES) {
        Log::Error(std::string(SAVE_FAILED) + "the record is " + std::to_string(text.size()) + " bytes, limit " +
                   std::to_string(MAX_RECORD_BYTES));
        return;
    }
    std::shared_ptr<engine::PreferenceStore> store;
    // A store that could not be read is still written: its file is damaged, and the
    // store keeps the last good one as its backup.
    if (Result<void> loaded = LoadedStore(store); !loaded) Log::Error(LOAD_FAILED + loaded.Error());
    store->SetString(STORE_KEY, text);
    Result<void> saved = store->Save();
    // Logged ahead of the result check, so a warning is seen whether or not the save succeeded.
    if (!store->Warning().empty()) Log::Info("[PlayerDataManager] " + store->Warning());
    if (!saved) {
        Log::Error(SAVE_FAILED + saved.Error());
        return;
    }
    Log::Info("[PlayerDataManager] Player Data Saved.");
}

// Saves at once, so the fresh defaults replace the stored progress without waiting for a loss of
// focus.
void PlayerDataManager::ResetPlayerData() {
    Log::Info("[PlayerDataManager] Reset playerdata.");
    _playerData = playerDataType.Create();
    SavePlayerData();
}

} // namespace Frameworks::Managers
