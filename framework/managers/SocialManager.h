#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/StaticRef.h"
#include "framework/managers/AchievementData.h"
#include "framework/managers/LeaderboardData.h"

namespace Frameworks::Managers {

// The game service (sign-in, leaderboards, achievements) and the game's store
// and social-page links. Every service operation checks the sign-in first and
// only logs an error when the player is not signed in; outcomes are logged.
class SocialManager : public engine::Behaviour {
public:
    // The cached manager; Instance() finds it in the loaded scenes on first use.
    static engine::StaticRef<SocialManager> instance;
    static SocialManager* Instance();

    // Configuration kept for the platforms' own set-up; no operation reads these.
    std::string appstoreId;
    std::string appFlyerKey;
    std::string flurryiOSKey;
    std::string flurryAndroidKey;
    std::string appstoreLink;
    // Link addresses (http or https).
    std::string facebookLink;
    std::string weiboLink;
    std::string instagramLink;
    std::string playstoreLink;
    // The first is the default leaderboard.
    std::vector<std::shared_ptr<LeaderboardData>> leaderboardDatas;
    std::vector<std::shared_ptr<AchievementData>> achievementDatas;
    // The achievement UnlockAchievements completes (an Android game service identifier).
    std::string achievementId;

    // Signs in at start-up on iPhone; nothing elsewhere.
    void Initialize();
    // Either callback may be empty; the outcome is logged in any case.
    void Login(engine::Callback<> succeed = {}, engine::Callback<> failed = {});
    void Logout() {}
    // Asks the platform every time.
    bool IsAuthenticated() const;

    // To the first leaderboard; raises an error when there is none.
    void ReportScore(int score);
    void ReportScore(const std::string& id, int score);
    // Raises an error when there is no leaderboard.
    void ShowLeaderboard();
    // Signed in, this shows nothing: only the achievements have a screen.
    void ShowLeaderboard(const std::string& id);
    void ShowAchievements();
    // Reports 100 percent on achievementId.
    void UnlockAchievements();

    void OpenStore();
    const std::string& StoreLink() const { return playstoreLink; }
    // Opens the store page; true whatever the outcome.
    bool RequestReview();
    void OpenFaceBook();
    void OpenWeibo();
    void OpenInstaGram();

    void OnFirstFrame() override;

private:
    const LeaderboardData& FirstLeaderboard() const;
    static void Open(const std::string& address);
};

inline engine::StaticRef<SocialManager> SocialManager::instance;

} // namespace Frameworks::Managers
