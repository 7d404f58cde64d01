/*
 * Routes ad requests to the mediator and relays its completion reports to the game. ShowAds stores
 * the caller's param, raises the start event and asks the mediator for the ad. When the mediator
 * reports the end, the handler joins that stored param to the static event and then runs the
 * manager's own callback. OnFirstFrame makes the subscription this return path depends on.
 */
#include "framework/managers/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WaitInstruction.h"
#include "framework/core/CoroutineUtils.h"
#include "framework/managers/AdsMediator.h"

namespace Frameworks::Managers {

AdsManager* AdsManager::Instance() {
    // A set reference skips the search; while it is unset, each call searches again.
    if (!instance) instance = engine::World::Current().FindObjectOfType<AdsManager>();
    return instance.Get();
}

const char* AdsManager::TypeName(AdsType type) {
    switch (type) {
    case AdsType::Rewarded: return "Rewarded";
    case AdsType::Interstital: return "Interstital";
    case AdsType::Banner: return "Banner";
    }
    return "";
}

AdsMediator& AdsManager::Mediator() const {
    AdsMediator* m = adsMediator.Get();
    // Each forwarding method goes through here, so an unset mediator raises one named error.
    if (!m) throw engine::NullReferenceError("[AdsManager] No ads mediator is set.");
    return *m;
}

void AdsManager::OnFirstFrame() {
    // Subscribed before Initialize, so a completion reported during initialization is already
    // heard.
    Mediator().OnAdsComplete.Add(engine::Callback<AdsType, bool>::Bind(this, &AdsManager::AdsMediator_OnAdsComplete));
    Mediator().Initialize();
}

AdsManager* AdsManager::ShowAds(AdsType adsType, const std::string& param) {
    // Stored before the mediator is asked, because its completion report carries no param and may
    // arrive within the request itself.
    _param = param;
    if (Events::OnAdsStarted.HasSubscribers()) Events::OnAdsStarted.Invoke(adsType, param);
    engine::Log::Info(std::string("[AdsManager] Show Ads of type : ") + TypeName(adsType));
    // The deferred call holds a reference instead of a bare pointer, so it can tell at the end of
    // the frame whether the manager still exists.
    engine::Ref<AdsManager> self(this);
    switch (adsType) {
    case AdsType::Rewarded:
    case AdsType::Interstital: {
        // The mediator hears of it at the end of the frame, so a callback the
        // caller sets on the returned manager is in place first.
        const bool rewarded = adsType == AdsType::Rewarded;
        engine::Callback<> show([self, rewarded] {
            if (AdsManager* m = self.Get())
                rewarded ? m->Mediator().ShowRewardedVideo() : m->Mediator().ShowInterstitials();
        });
        engine::World::Current().routines().StartRoutine(
            *this, Core::CoroutineUtils::Then(engine::WaitInstruction(engine::WaitForEndOfFrame{}), show));
        break;
    }
    // A banner is requested at once. With a mediator that completes inside ShowBanner, as
    // DummyMediator does, OnAdsComplete has run before ShowAds returns.
    case AdsType::Banner: Mediator().ShowBanner(); break;
    default: break;
    }
    return this;
}

void AdsManager::AdsMediator_OnAdsComplete(AdsType adsType, bool success) {
    // Listeners of the static event run before the callback, which gets the flag alone.
    if (Events::OnAdsComplete.HasSubscribers()) Events::OnAdsComplete.Invoke(adsType, success, _param);
    if (OnAdsComplete) OnAdsComplete(success);
}

bool AdsManager::GetRewardedVideoAvailable() { return Mediator().GetRewardedVideoAvailable(); }

void AdsManager::HideBanner() {
    engine::Log::Info("[AdsManager] Hide banner.");
    Mediator().HideBanner();
}

void AdsManager::DestoryBanner() {
    engine::Log::Info("[AdsManager] Hide banner.");
    Mediator().DestroyBanner();
}

void AdsManager::OpenDebugMode() {
    engine::Log::Info("[AdsManager] Open debug mode.");
    Mediator().OpenDebugMode();
}

} // namespace Frameworks::Managers
