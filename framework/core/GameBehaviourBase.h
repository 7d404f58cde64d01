#pragma once
#include <string>
#include "engine/core/Behaviour.h"

namespace Frameworks::Managers {
class AdsManager;
class LevelManager;
class EffectManager;
class AnalyticsManager;
class PlayerDataManager;
namespace Sounds {
class SoundManager;
}
} // namespace Frameworks::Managers

namespace Frameworks::Components::Games {

// Base of the components that need the managers: shortcuts to their single
// instances (each null until that manager has been created).
class GameBehaviourBase : public engine::Behaviour {
protected:
    Managers::AdsManager* adsManager() const;
    Managers::Sounds::SoundManager* soundManager() const;
    Managers::LevelManager* levelManager() const;
    Managers::EffectManager* effectManager() const;
    Managers::AnalyticsManager* analyticsManager() const;
    Managers::PlayerDataManager* playerDataManager() const;

    // Volume 1, pitch 1, no duplicate. These two shortcuts log a missing
    // manager at error level and return, so the caller's flow goes on.
    void PlaySound(const std::string& soundName) const;
    void SavePlayerData() const;
};

} // namespace Frameworks::Components::Games
