/*
 * Gives derived components access to the managers, plus two ready-made calls on them. The
 * accessors look the instance up on each call and cache nothing, so a manager created later is
 * found without further setup. Code that uses an accessor directly has to test for null itself, as
 * PlaySound and SavePlayerData do.
 */
#include "framework/core/GameBehaviourBase.h"
#include "engine/core/Log.h"
#include "framework/managers/AdsManager.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/EffectManager.h"
#include "framework/managers/LevelManager.h"
#include "framework/managers/PlayerDataManager.h"
#include "framework/managers/SoundManager.h"

namespace Frameworks::Components::Games {

// Instance is a function here, unlike the static references below, which are read with Get().
Managers::AdsManager* GameBehaviourBase::adsManager() const { return Managers::AdsManager::Instance(); }
Managers::Sounds::SoundManager* GameBehaviourBase::soundManager() const {
    return Managers::Sounds::SoundManager::Instance.Get();
}
Managers::LevelManager* GameBehaviourBase::levelManager() const { return Managers::LevelManager::Instance.Get(); }
Managers::EffectManager* GameBehaviourBase::effectManager() const { return Managers::EffectManager::Instance.Get(); }
Managers::AnalyticsManager* GameBehaviourBase::analyticsManager() const {
    return Managers::AnalyticsManager::Instance.Get();
}
Managers::PlayerDataManager* GameBehaviourBase::playerDataManager() const {
    return Managers::PlayerDataManager::Instance.Get();
}

void GameBehaviourBase::PlaySound(const std::string& soundName) const {
    Managers::Sounds::SoundManager* sounds = soundManager();
    if (!sounds) {
        engine::Log::Error("[GameBehaviourBase] No SoundManager in the scene to play '" + soundName + "'.");
        return;
    }
    sounds->PlaySound(soundName, 1, 1, true);
}

void GameBehaviourBase::SavePlayerData() const {
    // Without a manager nothing is saved, and the caller learns of it only through the log.
    Managers::PlayerDataManager* data = playerDataManager();
    if (!data) {
        engine::Log::Error("[GameBehaviourBase] No PlayerDataManager in the scene to save the player data.");
        return;
    }
    data->SavePlayerData();
}

} // namespace Frameworks::Components::Games
