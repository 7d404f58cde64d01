/*
 * Checks how ad requests travel from the manager through a dummy mediator and back out as start
 * and completion events. The fixture puts both on one object, joins them by hand and turns each
 * event into a short string of type number, result and param. Timing is the main concern: rewarded
 * and interstitial ads complete at the end of the frame, a banner within the call itself.
 */
#include "framework/managers/AdsManager.h"
#include "framework/managers/DummyMediator.h"
#include "support/WorldFixture.h"

using namespace engine;
using namespace Frameworks::Managers;
using AdsType = AdsManager::AdsType;

namespace {

class Ads : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameObject* g = GameObject::Create("Ads");
        mediator = g->AddComponent<DummyMediator>();
        manager = g->AddComponent<AdsManager>();
        manager->adsMediator = mediator;
        AdsManager::Events::OnAdsStarted.Add(
            [this](AdsType t, std::string p) { started.push_back(std::to_string(static_cast<int>(t)) + " " + p); });
        AdsManager::Events::OnAdsComplete.Add([this](AdsType t, bool ok, std::string p) {
            completed.push_back(std::to_string(static_cast<int>(t)) + (ok ? " true " : " false ") + p);
        });
        Frames(1);
    }
    DummyMediator* mediator = nullptr;
    AdsManager* manager = nullptr;
    std::vector<std::string> started, completed;
};

} // namespace

TEST_F(Ads, InstanceIsFoundInTheSceneAndCached) {
    // Clearing the cached reference forces the lookup in the scene; the second check shows that
    // the result was stored again.
    AdsManager::instance = nullptr;
    EXPECT_EQ(AdsManager::Instance(), manager);
    EXPECT_EQ(AdsManager::instance.Get(), manager);
}

TEST_F(Ads, ARewardedAdCompletesAtTheEndOfTheFrame) {
    int successes = 0;
    AdsManager* result = manager->ShowAds(AdsType::Rewarded, "p");
    EXPECT_EQ(result, manager);
    // Setting the callback after ShowAds has returned is still in time, because a rewarded ad
    // completes only when the frame runs.
    result->OnAdsComplete = [&](bool ok) { successes += ok; };
    EXPECT_EQ(started, (std::vector<std::string>{"0 p"}));
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(Logged("[AdsManager] Show Ads of type : Rewarded"));
    Frames(1);
    EXPECT_EQ(completed, (std::vector<std::string>{"0 true p"}));
    EXPECT_EQ(successes, 1);
}

TEST_F(Ads, ABannerCompletesInsideTheCall) {
    int calls = 0;
    manager->ShowAds(AdsType::Banner, "b")->OnAdsComplete = [&](bool) { ++calls; };
    EXPECT_EQ(completed, (std::vector<std::string>{"2 true b"}));
    EXPECT_EQ(calls, 0) << "the callback was set after the banner completed";
}

TEST_F(Ads, TwoRequestsInOneFrameBothCarryTheSecondParam) {
    // The param is shared between pending requests, so the second call overwrites "first" before
    // either completes. The ad type is kept per request: 1, then 0.
    manager->ShowAds(AdsType::Interstital, "first");
    manager->ShowAds(AdsType::Rewarded, "second");
    Frames(1);
    EXPECT_EQ(completed, (std::vector<std::string>{"1 true second", "0 true second"}));
}

TEST_F(Ads, BannerCallsAndDebugModeAreLogged) {
    manager->DestoryBanner();
    manager->HideBanner();
    manager->OpenDebugMode();
    // Destroying and hiding a banner log the same line, hence two entries.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "[AdsManager] Hide banner."), 2);
    EXPECT_TRUE(Logged("[AdsManager] Open debug mode."));
    EXPECT_TRUE(manager->GetRewardedVideoAvailable());
}

TEST_F(Ads, RequestsRunWithoutListeners) {
    // Drops the listeners that SetUp added, so the events are raised with nobody attached.
    StaticResets::ResetAll();
    manager->ShowAds(AdsType::Rewarded, "x");
    Frames(1);
    EXPECT_TRUE(errors.empty());
}
