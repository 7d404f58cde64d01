#include "framework/core/GameBehaviourBase.h"
#include "framework/managers/AdsManager.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/EffectManager.h"
#include "framework/managers/LevelManager.h"
#include "framework/managers/PlayerDataManager.h"
#include "framework/managers/SoundManager.h"

namespace Frameworks::Components::Games {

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
    Managers::Sounds::SoundManager::Instance->PlaySound(soundName, 1, 1, true);
}

void GameBehaviourBase::SavePlayerData() const { Managers::PlayerDataManager::Instance->SavePlayerData(); }

} // namespace Frameworks::Components::Games
