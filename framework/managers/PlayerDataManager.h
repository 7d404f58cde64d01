#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Result.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/StaticRef.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/managers/PlayerDataBase.h"
#include "framework/managers/PlayerDataType.h"

namespace Frameworks::Managers {

// Owns the live player record: creates and loads it in the creation step, and
// writes it as compact JSON under "PlayerData" in the preference store when asked,
// and whenever the app loses focus (a phone may end a background app without a
// quit). Load failures are logged and leave the previous record in place; a
// stored record that was refused is kept aside by the store before the first
// save replaces it.
class PlayerDataManager : public engine::Behaviour {
public:
    static constexpr const char* STORE_KEY = "PlayerData";
    // Stored text past this size is refused as damaged, and a record that would
    // not load back is not saved.
    static constexpr std::size_t MAX_RECORD_BYTES = 64 * 1024;
    static constexpr int MAX_RECORD_DEPTH = 8;
    // A stored level number outside these is brought to the nearer one at load.
    static constexpr int MIN_LEVEL = 1;
    static constexpr int MAX_LEVEL = 1000000;

    struct Events {
        // The stored version, then the running app's version; raised after a load.
        static inline engine::StaticEvent<std::string, std::string> OnVersionMismatch{
            "PlayerDataManager.Events.OnVersionMismatch"};
    };

    // Set in the creation step; defined below, where the class is complete.
    static engine::StaticRef<PlayerDataManager> Instance;

    // The record type to create and to read stored text into.
    PlayerDataType playerDataType;

    PlayerDataManager() = default;
    // A copy keeps the settings; it makes and loads its own record in its creation step.
    PlayerDataManager(const PlayerDataManager& other)
        : engine::Behaviour(other), playerDataType(other.playerDataType) {}

    // The live record, or nullptr before the creation step. Replaced by a load or a
    // reset, so the pointer is valid for one call only.
    PlayerDataBase* playerData() const { return _playerData.get(); }

    // The live record as a T; throws std::runtime_error when it is not a T.
    template <class T>
    T& GetPlayerData() const {
        T* record = dynamic_cast<T*>(_playerData.get());
        if (!record) throw std::runtime_error("[PlayerDataManager] The player data is not of the requested type.");
        return *record;
    }

    // Replaces the live record with the stored one, when there is a valid one.
    void LoadPlayerData();
    // Stamps the app version and writes the live record to the store and its file.
    void SavePlayerData();
    // Replaces the live record with a fresh one and saves it.
    void ResetPlayerData();

    // The store the managers read and write; null restores the default, a store at
    // PreferenceStore::DefaultPath(). A store is loaded from its file at first use.
    static void SetPreferenceStore(std::shared_ptr<engine::PreferenceStore> store);
    static std::shared_ptr<engine::PreferenceStore> GetPreferenceStore();
    // The running app's version text; KNIFELINE_VERSION_TEXT unless set.
    static void SetAppVersion(std::string version);
    static const std::string& AppVersion();

    void OnCreate() override;
    void OnFocusChange(bool focused) override;

private:
    engine::Result<std::unique_ptr<PlayerDataBase>> ParseRecord(const std::string& text) const;
    void RefuseStored(const std::string& reason, engine::PreferenceStore& store);
    static void BringLevelIntoRange(PlayerDataBase& record);

    std::unique_ptr<PlayerDataBase> _playerData;
};

inline engine::StaticRef<PlayerDataManager> PlayerDataManager::Instance;

} // namespace Frameworks::Managers
