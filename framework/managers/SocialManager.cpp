/*
 * Passes sign-in, scores and achievements to the platform's game service and opens the game's
 * links. On iPhone the sign-in starts on the first frame; elsewhere it waits for a call to Login.
 * No sign-in state is kept here: the operations ask the service each time, and its answers come
 * back through callbacks that log the outcome. Links go through Open, which logs a failure and
 * does not report it to the caller.
 */
#include "framework/managers/SocialManager.h"
#include <cstdint>
#include <stdexcept>
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"

namespace Frameworks::Managers {

namespace {

engine::IGameService& Service() { return engine::PlatformServices::gameService(); }

} // namespace

SocialManager* SocialManager::Instance() {
    // The search repeats for as long as the cache is empty, so a call made with no world or no
    // manager returns null and a later one can still succeed.
    if (!instance) {
        if (engine::World* world = engine::World::CurrentOrNull()) instance = world->FindObjectOfType<SocialManager>();
    }
    return instance.Get();
}

void SocialManager::OnFirstFrame() { Initialize(); }

void SocialManager::Initialize() {
    // No callbacks are given, so the outcome of this sign-in shows only in the log.
    if (engine::PlatformServices::platform() == engine::RuntimePlatform::IPhone) Login();
}

bool SocialManager::IsAuthenticated() const { return Service().IsAuthenticated(); }

void SocialManager::Login(engine::Callback<> succeed, engine::Callback<> failed) {
    engine::Log::Info("[SocialManager] Try to authenticate.");
    // The answer may come later: it reads the service again and keeps nothing of this manager.
    Service().Authenticate([succeed, failed](bool success) {
        if (success) {
            engine::Log::Info("[SocialManager] Authentication succeed.");
            engine::Log::Info("[SocialManager] user id : " + Service().PlayerId());
            engine::Log::Info("[SocialManager] username : " + Service().UserName());
            succeed();
        } else {
            engine::Log::Error("[SocialManager] Authentication failed.");
            failed();
        }
    });
}

const LeaderboardData& SocialManager::FirstLeaderboard() const {
    // A null first entry counts as no leaderboard; later entries are not tried. The returned
    // reference points into the shared entry and is valid only while that entry lives.
    if (leaderboardDatas.empty() || !leaderboardDatas.front())
        throw std::out_of_range("[SocialManager] There is no leaderboard data.");
    return *leaderboardDatas.front();
}

// The leaderboard is looked up before the sign-in check, so a missing one throws even when the
// player is signed out.
void SocialManager::ReportScore(int score) { ReportScore(FirstLeaderboard().playstoreID, score); }

void SocialManager::ReportScore(const std::string& id, int score) {
    if (!IsAuthenticated()) {
        engine::Log::Error("[SocialManager] Failed to report score. not authenticated.");
        return;
    }
    engine::Log::InfoFormat("[SocialManager] Report score {0} to {1} ", score, id);
    // The callback captures nothing, so it does not depend on this manager if the answer comes
    // later.
    Service().ReportScore(static_cast<std::int64_t>(score), id, [](bool success) {
        if (success)
            engine::Log::Info("[SocialManager] Report score succeed.");
        else
            engine::Log::Error("[SocialManager] Report score failed.");
    });
}

void SocialManager::ShowLeaderboard() { ShowLeaderboard(FirstLeaderboard().ID()); }

void SocialManager::ShowLeaderboard(const std::string&) {
    if (!IsAuthenticated()) engine::Log::Error("[SocialManager] Failed to show leaderboard. not authenticated.");
}

void SocialManager::ShowAchievements() {
    if (!IsAuthenticated()) {
        engine::Log::Error("[SocialManager] Failed to show achievements. not authenticated.");
        return;
    }
    engine::Log::Info("[SocialManager] Show Achievements.");
    Service().ShowAchievements();
}

void SocialManager::UnlockAchievements() {
    if (!IsAuthenticated()) {
        engine::Log::Error("[SocialManager] Failed to unlock achievements. not authenticated.");
        return;
    }
    // Sent on each call while signed in; nothing here remembers an earlier unlock.
    Service().ReportProgress(achievementId, 100.0, [](bool success) {
        if (success)
            engine::Log::Info("[SocialManager] Achievement unlocked.");
        else
            engine::Log::Error("[SocialManager] Achievement unlock failed.");
    });
}

void SocialManager::Open(const std::string& address) {
    // The address is handed over as it is, so an unset link goes out as an empty string and any
    // error the opener returns is logged.
    engine::Result<void> opened = engine::PlatformServices::addressOpener().Open(address);
    if (!opened) engine::Log::Error("[SocialManager] Cannot open the address: " + opened.Error());
}

void SocialManager::OpenStore() { Open(playstoreLink); }

bool SocialManager::RequestReview() {
    // Opens the same page as OpenStore and does not need a sign-in.
    Open(playstoreLink);
    return true;
}

void SocialManager::OpenFaceBook() { Open(facebookLink); }
void SocialManager::OpenWeibo() { Open(weiboLink); }
void SocialManager::OpenInstaGram() { Open(instagramLink); }

} // namespace Frameworks::Managers
