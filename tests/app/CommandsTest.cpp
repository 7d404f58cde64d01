// The game-flow commands in the assembled main scene, driven through their hubs.
#include <limits>
#include "app/MainScene.h"
#include "engine/ui/Text.h"
#include <algorithm>
#include <functional>
#include "engine/core/Trace.h"
#include "framework/core/DelayedCaller.h"
#include "framework/core/GameControllerBase.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/SoundManager.h"
#include "framework/managers/LevelManager.h"
#include "framework/managers/PlayerData.h"
#include "game/DisposableObject.h"
#include "game/GameController.h"
#include "game/Level.h"
#include "game/screens/CompleteUI.h"
#include "game/screens/FailUI.h"
#include "game/screens/HomeUI.h"
#include "game/screens/LevelTag.h"
#include "game/screens/UIHolder.h"
#include "support/GameSceneFixture.h"

using namespace engine;
using Frameworks::Core::DelayedCaller;
using Frameworks::Managers::LevelManager;

namespace {

// Builds the whole main scene and drives it by invoking hubs and letting time pass, then reads the
// results from the record, the controller and the screens.
class Commands_ : public GameSceneFixture {
protected:
    // Five templates told apart by their knife stock: template i has 10 + i knives.
    void Build(int startLevel = 1) {
        std::vector<LevelData> levels;
        for (int i = 0; i < 5; ++i) {
            LevelData l;
            l.name = "0" + std::to_string(i + 1) + ".json";
            l.knifeCount = 10 + i;
            LevelObjectData apple;
            apple.type = "Apple";
            apple.position = {0, 1.5f, 12};
            l.objects.push_back(apple);
            levels.push_back(l);
        }
        AppOptions options;
        options.headless = true;
        MainScene::Build(*scene, options, levels);
        Frames(1);
        // The number goes in before the wait, so that the steps which follow work with startLevel.
        record().level = startLevel;
        Seconds(0.5); // the launch, then home
    }
    Frameworks::Managers::PlayerData& record() { return GameController::Instance->playerData(); }
    // Looked up at each call, since a reset puts another level in place; a reference kept across
    // one could dangle.
    Level& level() { return *GameController::Instance->currentLevel(); }
    // Holds only while the stock is untouched: 13 knives mean template 3.
    int templateIndex() { return level().knifeCount - 10; }
    GameController::State state() { return GameController::Instance->state; }
    std::string HomeTag() { return UIHolder::Instance->homeUI->levelTag->levelText->text(); }
    // Waits 1.2 s after the call, so that the delayed steps of the flow are over before a test
    // looks at the outcome.
    void Announce(StaticEvent<>& hub) {
        hub.Invoke();
        Seconds(1.2);
    }
};

} // namespace

TEST_F(Commands_, TemplatesRepeatInACycle) {
    Build();
    // Level 5 takes the last template, (5 - 1) mod 5 = 4, and level 6 starts over at 0. Levels 10
    // and 11 check the same turn one cycle on.
    for (auto [number, expected] : {std::pair{1, 0}, {5, 4}, {6, 0}, {10, 4}, {11, 0}}) {
        record().level = number;
        GameController::Events::DoReset.Invoke();
        EXPECT_EQ(templateIndex(), expected) << "level " << number;
    }
}

TEST_F(Commands_, RetryOnSevenShowsSevenAgainWithAFreshLevelAndContinueShowsEight) {
    Build();
    record().level = 7;
    GameController::Events::DoReset.Invoke();
    GameController::Events::DoStartHome.Invoke();
    // The Ref can be asked whether the level still lives after the retry, which a plain pointer
    // could not tell.
    Ref<Level> before(&level());
    // This also makes templateIndex give 1 - 10 = -9, so the later check for 1 fails if the used
    // level is kept.
    level().knifeCount = 1; // as if knives had been thrown
    // The retry steps the number down and the next-level step takes it up again, 7 to 6 to 7, so
    // the record ends where it began.
    Announce(FailUI::Events::OnRetryButtonClick);
    EXPECT_EQ(record().level, 7);
    EXPECT_EQ(HomeTag(), "LEVEL 7");
    EXPECT_EQ(state(), GameController::State::Home);
    EXPECT_FALSE(before.IsAlive()) << "the level is a fresh copy";
    EXPECT_EQ(templateIndex(), 1) << "level 7 is template 1, with its full stock";
    Announce(CompleteUI::Events::OnContinueButtonClick);
    EXPECT_EQ(record().level, 8);
    EXPECT_EQ(HomeTag(), "LEVEL 8");
}

TEST_F(Commands_, LevelNumbersAtTheEndsOfIntNeitherOverflowNorPickABadTemplate) {
    Build();
    // With a 32-bit int, lowest - 1 is -2147483649, whose remainder is -4 and so template 1 once
    // brought into 0 to 4. At the other end 2147483646 mod 5 is 1; level 0 gives -1, so 4, and
    // level -4 gives -5, so 0.
    const int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    // (level - 1) mod 5, taken with the level - 1 that int cannot hold.
    for (auto [number, expected] : {std::pair{lowest, 1}, {highest, 1}, {0, 4}, {-4, 0}}) {
        record().level = number;
        GameController::Events::DoReset.Invoke();
        EXPECT_EQ(templateIndex(), expected) << "level " << number;
    }
    // The retry's step down and the next level's step up stop at the ends.
    record().level = lowest;
    Announce(FailUI::Events::OnRetryButtonClick);
    // The step down stops at the lowest value while the step up still counts, which leaves the
    // number one higher.
    EXPECT_EQ(record().level, lowest + 1);
    record().level = highest;
    Announce(CompleteUI::Events::OnContinueButtonClick);
    EXPECT_EQ(record().level, highest);
}

TEST_F(Commands_, DiedOutsidePlayingChangesNothing) {
    Build();
    for (auto s : {GameController::State::None, GameController::State::Home, GameController::State::Cleared}) {
        // The state is set directly, so the screens stay as they were and a fail screen seen below
        // can only come from OnDied.
        GameController::Instance->state = s;
        GameController::Events::OnDied.Invoke();
        // Gives a delayed fail screen the time to appear before the checks.
        Seconds(1);
        EXPECT_EQ(state(), s);
        EXPECT_FALSE(UIHolder::Instance->faiUI->visible());
    }
}

TEST_F(Commands_, TheScoreIsZeroEverywhere) {
    Build();
    // Capture starts after Build, so the two reports counted below come from the play and the
    // clear, not from the launch.
    Trace::SetCapture(true);
    HomeUI::Events::OnPlayButtonClick.Invoke();
    Seconds(1);
    ASSERT_EQ(state(), GameController::State::Playing);
    GameController::Events::OnLevelClear.Invoke();
    Seconds(1);
    EXPECT_EQ(state(), GameController::State::Cleared);
    EXPECT_EQ(UIHolder::Instance->completeUI->scoreText->text(), "0");
    int reports = 0;
    for (const auto& r : Trace::Captured())
        if (r["kind"] == "analytics") {
            ++reports;
            EXPECT_EQ(r["score"], 0);
        }
    // The count also keeps the score check from passing merely because nothing was reported.
    EXPECT_EQ(reports, 2);
}

TEST_F(Commands_, ContinueAndRetryClearDisposablesAndDelayedCalls) {
    Build();
    // Both buttons must clean up alike, so each gets its own leftover object and its own pending
    // call.
    for (StaticEvent<>* hub : {&CompleteUI::Events::OnContinueButtonClick, &FailUI::Events::OnRetryButtonClick}) {
        GameObject* leftover = GameObject::Create("LeftoverKnife");
        leftover->AddComponent<DisposableObject>();
        Ref<GameObject> ref(leftover);
        int fired = 0;
        DelayedCaller::DelayedCall(
            5, [&] { ++fired; }, true, false, false);
        hub->Invoke();
        Seconds(0.6);
        EXPECT_FALSE(ref.IsAlive());
        // With the 0.6 s before it, 6.6 s have passed, well beyond the call's 5 s: one that had
        // survived would have fired by now.
        Seconds(6);
        EXPECT_EQ(fired, 0);
    }
}

TEST_F(Commands_, DestroyedCommandsHearNoHubMember) {
    Build();
    // Lets the launch settle first, so that the level and state noted next do not change by
    // themselves later.
    Frames(60);
    const int level = record().level;
    const auto stateBefore = state();
    // The commands must be gone before the first hub is invoked, hence the immediate destruction.
    // Capture starts only after it, so the records hold nothing but what the invoked hubs bring
    // about.
    world->DestroyImmediate(scene->Find("Commands"));
    Trace::SetCapture(true);
    using Base = Frameworks::Components::Games::GameControllerBase;
    for (StaticEvent<>* hub :
         {&Base::Events::OnGameLaunch, &GameController::Events::DoReset, &GameController::Events::DoStartHome,
          &HomeUI::Events::OnPlayButtonClick, &GameController::Events::DoStartLevel,
          &GameController::Events::OnLevelClear, &GameController::Events::OnDied,
          &CompleteUI::Events::OnContinueButtonClick, &FailUI::Events::OnRetryButtonClick,
          &GameController::Events::DoNextLevel, &GameController::Events::DoContinueLevel}) {
        SCOPED_TRACE(hub->TraceName());
        hub->Invoke();
        // The wait comes after each hub, so a delayed answer falls under the trace name of the hub
        // that caused it.
        Seconds(1.2);
    }
    EXPECT_EQ(record().level, level);
    EXPECT_EQ(state(), stateBefore);
    for (const auto& r : Trace::Captured()) {
        // The records catch what the end values miss: a command that still listened could change
        // the state and another change it back.
        EXPECT_NE(r["kind"], "screen") << r.dump();
        EXPECT_NE(r["kind"], "analytics") << r.dump();
        EXPECT_NE(r["kind"], "state") << r.dump();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Commands_, AMissingManagerIsLoggedAndTheFlowGoesOn) {
    struct Case {
        const char* name;
        // A function and not a pointer, because each case builds a new scene; it is called only
        // once that scene's manager exists.
        std::function<Component*()> manager;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"analytics",
         [] { return Frameworks::Managers::AnalyticsManager::Instance.Get(); },
         {"[Command] No AnalyticsManager in the scene; the level event is not reported."}},
        {"sounds",
         [] { return Frameworks::Managers::Sounds::SoundManager::Instance.Get(); },
         {"[GameBehaviourBase] No SoundManager in the scene to play 'Pop'.",
          "[GameBehaviourBase] No SoundManager in the scene to play 'Toure'.",
          "[GameBehaviourBase] No SoundManager in the scene to play 'Doong'."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has destroyed one of its managers, so each case needs a whole scene of
        // its own.
        Restart();
        Build();
        // Cleared after the build, so the expected lines must come from the play, clear and death
        // steps below.
        errors.clear();
        world->DestroyImmediate(c.manager());
        Announce(HomeUI::Events::OnPlayButtonClick);
        EXPECT_EQ(state(), GameController::State::Playing);
        Announce(GameController::Events::OnLevelClear);
        EXPECT_EQ(state(), GameController::State::Cleared);
        EXPECT_TRUE(UIHolder::Instance->completeUI->visible());
        // The clear has left the state at Cleared, where a death is ignored, so Playing is put
        // back by hand to reach the fail screen in the same run.
        GameController::Instance->state = GameController::State::Playing;
        Announce(GameController::Events::OnDied);
        EXPECT_EQ(state(), GameController::State::Died);
        EXPECT_TRUE(UIHolder::Instance->faiUI->visible());
        // Each line only has to be among the errors; their order, repeats and other errors do not
        // matter.
        for (const std::string& line : c.logged)
            EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end()) << line;
    }
}
