#pragma once
#include <cstdint>
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/StaticRef.h"

namespace Frameworks::Managers {

class AdsMediator;

// The game's one entry point for ads: forwards requests to the mediator
// and announces their start and completion.
class AdsManager : public engine::Behaviour {
public:
    enum class AdsType : std::int32_t { Rewarded = 0, Interstital = 1, Banner = 2 };
    struct Events {
        static inline engine::StaticEvent<AdsType, std::string> OnAdsStarted{"AdsManager.Events.OnAdsStarted"};
        static inline engine::StaticEvent<AdsType, bool, std::string> OnAdsComplete{"AdsManager.Events.OnAdsComplete"};
    };

    // The cached manager; Instance() finds it in the loaded scenes on first use.
    static engine::StaticRef<AdsManager> instance;
    static AdsManager* Instance();

    engine::Ref<AdsMediator> adsMediator;
    // Called with the success flag after every completed ad; kept until replaced.
    engine::Callback<bool> OnAdsComplete;

    AdsManager* ShowAds(AdsType adsType, const std::string& param);
    bool GetRewardedVideoAvailable();
    void HideBanner();
    void DestoryBanner();
    virtual void OpenDebugMode();
    void AdsMediator_OnAdsComplete(AdsType adsType, bool success);

    void OnFirstFrame() override;
    static const char* TypeName(AdsType type);

private:
    AdsMediator& Mediator() const;
    std::string _param;
};

inline engine::StaticRef<AdsManager> AdsManager::instance;

} // namespace Frameworks::Managers
