/*
 * Exercises a SocialManager against a game service controlled by the tests: sign-in, score and
 * achievement reports, the achievements screen and the opening of links. A call passes from the
 * manager to the service, which records it and answers through a completion callback, and the
 * manager then logs the outcome. Tests compare the recorded calls with the captured info and error
 * lines. The service, the platform and the address opener sit in the shared PlatformServices, so
 * the fixture installs a new service before each test and resets them afterwards.
 */
#include "framework/managers/SocialManager.h"
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/PlatformServices.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::Managers::LeaderboardData;
using Frameworks::Managers::SocialManager;

namespace {

// A game service whose answers are chosen by the test and may be held back to be given later.
class ScriptedGameService : public IGameService {
public:
    // Read when the answer is given, not when the call is made, so a test may still change it
    // while the answer is held. The same goes for reportAnswer.
    bool signInAnswer = true;
    bool reportAnswer = true;
    // Looked at once per call. Turning it off does not deliver what is already held; Release does
    // that.
    bool holdAnswers = false;
    // The one source for IsAuthenticated, PlayerId and UserName. A sign-in answer overwrites it,
    // so a failed attempt also signs out a player who was signed in.
    bool signedIn = false;
    int authenticateCalls = 0;
    int showCalls = 0;
    // Filled at the moment of the call, before the answer, so a report that goes on to fail is
    // listed too. The progress list works the same way.
    std::vector<std::pair<std::int64_t, std::string>> scores;
    std::vector<std::pair<std::string, double>> progress;
    std::vector<std::function<void()>> held;

    void Authenticate(Completion done) override {
        ++authenticateCalls;
        Answer([this, done] {
            // The state changes before the callback runs, so a manager that reads the player's id
            // and name inside the callback already sees them.
            signedIn = signInAnswer;
            if (done) done(signInAnswer);
        });
    }
    bool IsAuthenticated() const override { return signedIn; }
    std::string PlayerId() const override { return signedIn ? "A:123" : ""; }
    std::string UserName() const override { return signedIn ? "Ana" : ""; }
    void ReportScore(std::int64_t score, const std::string& id, Completion done) override {
        scores.emplace_back(score, id);
        Answer([this, done] {
            if (done) done(reportAnswer);
        });
    }
    void ReportProgress(const std::string& id, double percent, Completion done) override {
        progress.emplace_back(id, percent);
        Answer([this, done] {
            if (done) done(reportAnswer);
        });
    }
    void ShowAchievements() override { ++showCalls; }
    // The list is moved out before the answers run. An answer that starts another held call then
    // adds to the member and not to the vector being looped over, which could invalidate the loop;
    // such a call waits for the next Release.
    void Release() {
        auto answers = std::move(held);
        for (auto& answer : answers) answer();
    }

private:
    // With holdAnswers off, the completion runs inside the manager's own call, which is why tests
    // can check results on the very next line.
    void Answer(std::function<void()> answer) {
        if (holdAnswers)
            held.push_back(std::move(answer));
        else
            answer();
    }
};

class SocialManagerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        service = std::make_shared<ScriptedGameService>();
        // Installed before any manager exists, so a sign-in at start-up already reaches the
        // scripted service.
        PlatformServices::SetGameService(service);
    }
    // The base fixture finishes while the scripted service is still installed; the reset then also
    // undoes a platform chosen by the test.
    void TearDown() override {
        WorldFixture::TearDown();
        PlatformServices::Reset();
    }
    // The object is active from the start, but its fields are filled before any frame runs, so the
    // first frame sees them complete. The scene owns the manager; the pointer is dead once its
    // object is destroyed.
    SocialManager* MakeManager() {
        auto* manager = GameObject::Create("SocialManager")->AddComponent<SocialManager>();
        auto board = std::make_shared<LeaderboardData>();
        board->name = "Best";
        // The two store identifiers differ so that a test can see which one a score was sent to.
        board->appstoreID = "ios.best";
        board->playstoreID = "CgkIbest";
        manager->leaderboardDatas.push_back(board);
        manager->achievementId = "CgkIfirst";
        manager->playstoreLink = "https://play.example.com/store/apps/details?id=com.knifeline.game";
        manager->facebookLink = "https://facebook.example.com/knifeline";
        manager->weiboLink = "https://weibo.example.com/knifeline";
        manager->instagramLink = "https://instagram.example.com/knifeline";
        return manager;
    }
    // Sets the flag without going through Authenticate, so no log lines appear and the call count
    // stays as it was.
    void SignIn() { service->signedIn = true; }
    // Info lines come first and error lines after them, so the result does not show the order in
    // time.
    std::vector<std::string> Lines() const {
        std::vector<std::string> all = infos;
        all.insert(all.end(), errors.begin(), errors.end());
        return all;
    }
    std::shared_ptr<ScriptedGameService> service;
};

} // namespace

// The first read finds nothing and must not fix that answer, since the manager appears later.
// After the object is destroyed the read must give null again, not a stale pointer.
TEST_F(SocialManagerTest, InstanceIsFoundInTheSceneOnFirstRead) {
    EXPECT_EQ(SocialManager::Instance(), nullptr);
    SocialManager* manager = MakeManager();
    EXPECT_EQ(SocialManager::Instance(), manager);
    world->DestroyImmediate(&manager->gameObject());
    EXPECT_EQ(SocialManager::Instance(), nullptr);
}

TEST_F(SocialManagerTest, OnlyAnIPhoneSignsInAtStartUp) {
    for (RuntimePlatform platform : {RuntimePlatform::Desktop, RuntimePlatform::Android}) {
        PlatformServices::SetPlatform(platform);
        MakeManager();
        Frames(1);
        EXPECT_EQ(service->authenticateCalls, 0) << RuntimePlatformName(platform);
    }
    // The earlier managers are still in the scene but have had their first frame, so the single
    // call counted below comes from the new one.
    PlatformServices::SetPlatform(RuntimePlatform::IPhone);
    MakeManager();
    EXPECT_EQ(service->authenticateCalls, 0) << "not before the first frame";
    Frames(1);
    EXPECT_EQ(service->authenticateCalls, 1);
    EXPECT_EQ(
        infos,
        (std::vector<std::string>{"[SocialManager] Try to authenticate.", "[SocialManager] Authentication succeed.",
                                  "[SocialManager] user id : A:123", "[SocialManager] username : Ana"}));
}

TEST_F(SocialManagerTest, LoginLogsTheOutcomeAndCallsTheMatchingCallback) {
    SocialManager* manager = MakeManager();
    int succeeded = 0, failed = 0;
    manager->Login([&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(manager->IsAuthenticated());

    // The scripted service signs the player out on this answer. IsAuthenticated turning false
    // shows that the manager keeps no copy of the earlier success.
    service->signInAnswer = false;
    infos.clear();
    manager->Login([&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(infos, std::vector<std::string>{"[SocialManager] Try to authenticate."});
    EXPECT_EQ(errors, std::vector<std::string>{"[SocialManager] Authentication failed."});
    EXPECT_FALSE(manager->IsAuthenticated()) << "read from the platform every time";

    errors.clear();
    // Both callbacks are left out, so the manager has to get through a failure without calling
    // either.
    manager->Login();
    EXPECT_EQ(errors, std::vector<std::string>{"[SocialManager] Authentication failed."}) << "logged without callbacks";
}

TEST_F(SocialManagerTest, ALateAnswerStillLogsAfterTheManagerIsGone) {
    service->holdAnswers = true;
    SocialManager* manager = MakeManager();
    int succeeded = 0;
    manager->Login([&] { ++succeeded; });
    // The answer is still held here, so the completion must work without the manager. The fixture
    // keeps the service itself alive.
    world->DestroyImmediate(&manager->gameObject());
    service->Release();
    EXPECT_EQ(succeeded, 1);
    EXPECT_TRUE(Logged("[SocialManager] Authentication succeed."));
}

// Each call adds one error line, in call order, and stops before the service is reached.
TEST_F(SocialManagerTest, EveryServiceOperationRefusesWhileSignedOut) {
    SocialManager* manager = MakeManager();
    manager->ReportScore(120);
    manager->ReportScore("CgkIother", 5);
    manager->ShowLeaderboard();
    manager->ShowLeaderboard("CgkIother");
    manager->ShowAchievements();
    manager->UnlockAchievements();
    EXPECT_EQ(errors,
              (std::vector<std::string>{"[SocialManager] Failed to report score. not authenticated.",
                                        "[SocialManager] Failed to report score. not authenticated.",
                                        "[SocialManager] Failed to show leaderboard. not authenticated.",
                                        "[SocialManager] Failed to show leaderboard. not authenticated.",
                                        "[SocialManager] Failed to show achievements. not authenticated.",
                                        "[SocialManager] Failed to unlock achievements. not authenticated."}));
    EXPECT_TRUE(infos.empty());
    EXPECT_TRUE(service->scores.empty()) << "nothing is reported or queued";
    EXPECT_TRUE(service->progress.empty());
    EXPECT_EQ(service->showCalls, 0);
    // Guards against a queue: signing in must not send the scores refused above.
    SignIn();
    EXPECT_TRUE(service->scores.empty()) << "nothing was kept for later";
}

TEST_F(SocialManagerTest, ScoresGoToTheFirstLeaderboardsAndroidIdentifier) {
    SocialManager* manager = MakeManager();
    SignIn();
    manager->ReportScore(120);
    ASSERT_EQ(service->scores.size(), 1u);
    EXPECT_EQ(service->scores[0], (std::pair<std::int64_t, std::string>{120, "CgkIbest"}));
    // The trailing space after the identifier belongs to the expected text.
    EXPECT_EQ(infos,
              (std::vector<std::string>{"[SocialManager] Report score 120 to CgkIbest ",
                                        "[SocialManager] Report score succeed."}));
    service->reportAnswer = false;
    // The overload with an identifier bypasses the leaderboard list, and a negative score is
    // passed on unchanged.
    manager->ReportScore("CgkIother", -7);
    EXPECT_EQ(service->scores[1], (std::pair<std::int64_t, std::string>{-7, "CgkIother"}));
    EXPECT_EQ(errors, std::vector<std::string>{"[SocialManager] Report score failed."});
}

TEST_F(SocialManagerTest, AchievementsAndTheLeaderboardScreen) {
    SocialManager* manager = MakeManager();
    SignIn();
    manager->ShowLeaderboard();
    EXPECT_TRUE(Lines().empty()) << "a signed-in leaderboard request shows nothing";
    manager->ShowAchievements();
    EXPECT_EQ(service->showCalls, 1);
    manager->UnlockAchievements();
    ASSERT_EQ(service->progress.size(), 1u);
    // An unlock is sent as a progress report of 100 percent for the manager's achievementId.
    EXPECT_EQ(service->progress[0], (std::pair<std::string, double>{"CgkIfirst", 100.0}));
    service->reportAnswer = false;
    manager->UnlockAchievements();
    EXPECT_EQ(
        infos,
        (std::vector<std::string>{"[SocialManager] Show Achievements.", "[SocialManager] Achievement unlocked."}));
    EXPECT_EQ(errors, std::vector<std::string>{"[SocialManager] Achievement unlock failed."});
}

TEST_F(SocialManagerTest, WithoutALeaderboardTheDefaultOperationsRaiseAnError) {
    SocialManager* manager = MakeManager();
    manager->leaderboardDatas.clear();
    // Signed in, so the calls get past the authentication check and fail on the missing
    // leaderboard instead.
    SignIn();
    EXPECT_THROW(manager->ReportScore(1), std::out_of_range);
    EXPECT_THROW(manager->ShowLeaderboard(), std::out_of_range);
    // A null first entry counts as no leaderboard at all and raises the same kind of error as an
    // empty list.
    manager->leaderboardDatas.push_back(nullptr);
    try {
        manager->ReportScore(1);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "[SocialManager] There is no leaderboard data.");
    }
    EXPECT_TRUE(service->scores.empty());
}

TEST_F(SocialManagerTest, LinksOpenOnlyWebAddresses) {
    SocialManager* manager = MakeManager();
    // A refused link in the middle must not stop the next one from opening. The error names only
    // the scheme, not the rest of the address.
    manager->weiboLink = "javascript:alert(1)";
    manager->OpenStore();
    manager->OpenFaceBook();
    manager->OpenWeibo();
    manager->OpenInstaGram();
    EXPECT_EQ(manager->StoreLink(), manager->playstoreLink);
    EXPECT_EQ(PlatformServices::addressOpener().Opened(),
              (std::vector<std::string>{manager->playstoreLink, manager->facebookLink, manager->instagramLink}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "[SocialManager] Cannot open the address: refused an address that is not http or https (javascript:)");

    errors.clear();
    // RequestReview goes by the store link as well: with it empty, the two calls log one error
    // each, and the review still returns true.
    manager->playstoreLink.clear();
    EXPECT_TRUE(manager->RequestReview()) << "true whatever the outcome";
    manager->OpenStore();
    EXPECT_EQ(errors,
              (std::vector<std::string>{"[SocialManager] Cannot open the address: refused an empty address",
                                        "[SocialManager] Cannot open the address: refused an empty address"}));
}

TEST_F(SocialManagerTest, WorksOverTheDesktopLocalProfile) {
    auto local = std::make_shared<LocalGameService>();
    PlatformServices::SetGameService(local);
    Trace::SetCapture(true);
    SocialManager* manager = MakeManager();
    // Sent before the login, so it is refused and leaves no trace record. That is why only three
    // records are counted at the end.
    manager->ReportScore(120);
    manager->Login();
    manager->ReportScore(120);
    manager->UnlockAchievements();
    EXPECT_EQ(local->BestScore("CgkIbest"), 120);
    EXPECT_EQ(local->Progress("CgkIfirst"), 100.0);
    EXPECT_TRUE(Logged("[SocialManager] user id : local-player"));
    EXPECT_TRUE(Logged("[SocialManager] Report score succeed."));
    int socialRecords = 0;
    for (const auto& r : Trace::Captured()) socialRecords += r["kind"] == "social";
    EXPECT_EQ(socialRecords, 3) << "sign-in, score and achievement";
}
