#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "framework/managers/AdsManager.h"

namespace Frameworks::Managers {

// Wraps one ad network; reports the end of every ad through OnAdsComplete.
class AdsMediator : public engine::Behaviour {
public:
    engine::Event<AdsManager::AdsType, bool> OnAdsComplete;

    virtual void Initialize() = 0;
    virtual void ShowVideo() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual bool GetRewardedVideoAvailable() = 0;
    virtual void ShowInterstitials() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void OpenDebugMode() = 0;
};

} // namespace Frameworks::Managers
