/*
 * Stands in for an ad network by raising the success event inside the show call itself, so the
 * manager's completion handler runs before that call returns.
 */
#pragma once
#include "framework/managers/AdsMediator.h"

namespace Frameworks::Managers {

// Shows nothing and reports every ad as completed successfully at once.
class DummyMediator final : public AdsMediator {
public:
    void Initialize() override {}
    // Plain video is reported as Rewarded, since the enum has no kind of its own for it.
    void ShowVideo() override { OnAdsComplete.Invoke(AdsManager::AdsType::Rewarded, true); }
    void ShowRewardedVideo() override { OnAdsComplete.Invoke(AdsManager::AdsType::Rewarded, true); }
    bool GetRewardedVideoAvailable() override { return true; }
    void ShowInterstitials() override { OnAdsComplete.Invoke(AdsManager::AdsType::Interstital, true); }
    void ShowBanner() override { OnAdsComplete.Invoke(AdsManager::AdsType::Banner, true); }
    void HideBanner() override {}
    void DestroyBanner() override {}
    void OpenDebugMode() override {}
};

} // namespace Frameworks::Managers
