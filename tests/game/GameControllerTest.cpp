/*
 * Runs the throw cycle of the game controller in a small scene put together in code: a knife is
 * taken from the level's stock, aimed by dragging, thrown on release, and the next one is taken
 * once no active knife is left. A test calls Build first, adds CountVerdicts if it judges the
 * outcome, then StartPlaying, and from there feeds pointer events frame by frame. The level's
 * knife count and flight duration set the timing, as a thrown knife leaves the scene half a second
 * after its flight ends.
 */
#include "framework/managers/InputManager.h"
#include "framework/managers/LevelManager.h"
#include "game/GameController.h"
#include "game/Knife.h"
#include "game/KnifeGuide.h"
#include "game/KnifeIconHolder.h"
#include "game/Level.h"
#include "game/Target.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingSounds.h"

using namespace engine;
using Frameworks::Managers::InputManager;
using Frameworks::Managers::LevelManager;
using Frameworks::Managers::PlayerDataManager;

namespace {

class KnifeController : public GameSceneFixture {
protected:
    // A scene with the managers, a guide, an icon row, a knife template and
    // one level template holding `targets` targets.
    void Build(int knifeCount, int targets, float knifeDuration = 1.0f) {
        GameObject* managers = GameObject::Create("Managers");
        // Kept inactive while the components are added and the level list is filled, so that
        // activation finds a complete setup.
        managers->SetActive(false);
        managers->AddComponent<PlayerDataManager>();
        managers->AddComponent<RecordingSounds>();
        managers->AddComponent<InputManager>();
        auto* levels = managers->AddComponent<LevelManager>();
        GameObject* levelTemplate = GameObject::CreateTemplate("Level01");
        auto* level = levelTemplate->AddComponent<Level>();
        level->knifeCount = knifeCount;
        level->knifeDuration = knifeDuration;
        for (int i = 0; i < targets; ++i) GameObject::Create("Apple", levelTemplate)->AddComponent<Target>();
        levels->levels.push_back(level);
        managers->SetActive(true);
        GameObject* knifeTemplate = GameObject::CreateTemplate("Knife");
        auto* knife = knifeTemplate->AddComponent<Knife>();
        guide = GameObject::Create("KnifeGuide")->AddComponent<KnifeGuide>();
        guide->transform().SetPosition({0, 1.5f, 0});
        icons = GameObject::Create("KnifeIcons")->AddComponent<KnifeIconHolder>();
        GameObject* root = GameObject::Create("GameController");
        // The same order as for the managers: the prefab, guide and icon row are assigned before
        // the controller becomes active.
        root->SetActive(false);
        controller = root->AddComponent<GameController>();
        controller->knifePrefab = knife;
        controller->knifeGuide = guide;
        controller->knifeIconHolder = icons;
        root->SetActive(true);
        levels->LoadLevel(0);
        Frames(1);
    }
    // Sets the state before sending the event, so whoever listens already sees Playing. The first
    // knife is in the hand when this returns, without a frame in between.
    void StartPlaying() {
        controller->state = GameController::State::Playing;
        GameController::Events::DoStartLevel.Invoke();
    }
    // Runs a frame after each event, so that a press, a move and a release are handled in separate
    // frames.
    void Pointer(InputEvent::Type type, float x = 0, float y = 0) {
        PushPointer(type, x, y);
        Frames(1);
    }
    // Dereferences the current level, so it is valid only after Build has loaded one.
    Level& level() { return *controller->currentLevel(); }
    int knivesInScene() { return static_cast<int>(world->FindObjectsOfType<Knife>().size()); }
    // Counts both outcomes and moves the state out of Playing as it does so. Judging happens only
    // while Playing, so without this change the same verdict could be reached again on the next
    // frame.
    void CountVerdicts() {
        GameController::Events::OnDied.Add([this] {
            ++died;
            controller->state = GameController::State::Died;
        });
        GameController::Events::OnLevelClear.Add([this] {
            ++cleared;
            controller->state = GameController::State::Cleared;
        });
    }

    GameController* controller = nullptr;
    KnifeGuide* guide = nullptr;
    KnifeIconHolder* icons = nullptr;
    int died = 0, cleared = 0;
};

} // namespace

TEST_F(KnifeController, TakingAKnifeLowersTheStockAndShowsIt) {
    Build(100, 1);
    EXPECT_FLOAT_EQ(guide->alpha(), 0) << "the guide starts hidden";
    StartPlaying();
    EXPECT_TRUE(controller->isHolding());
    EXPECT_EQ(level().knifeCount, 99);
    EXPECT_EQ(icons->knifeCount(), 99);
    EXPECT_EQ(knivesInScene(), 1);
    Seconds(0.3);
    EXPECT_NEAR(world->FindObjectOfType<Knife>()->transform().position().z, 0, 1e-3) << "the knife slides in to z 0";
    // Brings the time held to 0.65 s, by when the guide's delayed fade has finished.
    Seconds(0.35);
    EXPECT_FLOAT_EQ(guide->alpha(), 1);
}

TEST_F(KnifeController, DraggingSixtyPixelsTurnsTheAimTenDegrees) {
    Build(100, 1);
    StartPlaying();
    Pointer(InputEvent::Type::Down, 500, 500);
    Pointer(InputEvent::Type::Move, 500, 500);
    EXPECT_NEAR(guide->transform().localEulerAngles().y, 0, 1e-3) << "a still press leaves the aim";
    Pointer(InputEvent::Type::Move, 530, 500);
    // The drag totals 60 pixels in x, at 6 pixels to a degree, which gives 10 degrees. The 20
    // pixels in y add nothing.
    Pointer(InputEvent::Type::Move, 560, 520);
    EXPECT_NEAR(guide->transform().localEulerAngles().y, 10, 1e-3);
    Knife* held = world->FindObjectOfType<Knife>();
    EXPECT_NEAR(held->transform().localEulerAngles().y, 10, 1e-3) << "the held knife follows the guide";
    Pointer(InputEvent::Type::Up);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(controller->isHolding());
    EXPECT_EQ(held->state, Knife::State::Flying);
    EXPECT_FLOAT_EQ(guide->alpha(), 0);
    EXPECT_NEAR(guide->transform().localEulerAngles().y, 0, 1e-3);
}

TEST_F(KnifeController, AReleaseWithoutAKnifeDoesNothing) {
    Build(100, 1);
    Pointer(InputEvent::Type::Down, 10, 10);
    Pointer(InputEvent::Type::Up);
    EXPECT_EQ(knivesInScene(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(KnifeController, TheLastKnifeGoneWithTargetsLeftFails) {
    Build(1, 1, 0.5f);
    CountVerdicts();
    StartPlaying();
    Pointer(InputEvent::Type::Down, 10, 10);
    Pointer(InputEvent::Type::Up);
    // The knife flies for 0.5 s and is removed 0.5 s later, about 1.0 s after the release. At 0.9
    // s it still exists, and the next 0.2 s take the clock past its removal.
    Seconds(0.9);
    EXPECT_EQ(died, 0) << "the knife is still in the scene";
    Seconds(0.2);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(cleared, 0);
}

TEST_F(KnifeController, TheLastKnifeClearingTheLastTargetClears) {
    Build(1, 1, 0.5f);
    CountVerdicts();
    StartPlaying();
    Pointer(InputEvent::Type::Down, 10, 10);
    Pointer(InputEvent::Type::Up);
    // Sends the clear event by hand in place of a hit, while the last knife is still flying.
    Target::Events::OnTargetClear.Invoke(world->FindObjectOfType<Target>());
    Frames(1);
    EXPECT_EQ(cleared, 1);
    // Long enough for the knife to vanish with the stock at zero, which must not add a failure to
    // the clear.
    Seconds(2);
    EXPECT_EQ(died, 0);
}

TEST_F(KnifeController, ALevelWithoutTargetsClearsOnTheFirstPlayingFrame) {
    Build(3, 0);
    CountVerdicts();
    Frames(3);
    EXPECT_EQ(cleared, 0) << "only Playing judges";
    StartPlaying();
    Frames(1);
    EXPECT_EQ(cleared, 1);
}

TEST_F(KnifeController, AnyKnifeLeftInTheSceneKeepsTheNextOneBack) {
    Build(100, 1, 0.5f);
    StartPlaying();
    Pointer(InputEvent::Type::Down, 10, 10);
    Knife* thrown = world->FindObjectOfType<Knife>();
    Pointer(InputEvent::Type::Up);
    // A copy of the flying knife, as a multiplier makes: it never lands by itself.
    GameObject* copy = world->Instantiate(thrown->gameObject());
    // The thrown knife goes after 0.5 + 0.5 = 1.0 s, so by now only the copy can hold back the
    // next one.
    Seconds(1.2);
    EXPECT_EQ(knivesInScene(), 1) << "the thrown knife has gone, the copy stays";
    EXPECT_FALSE(controller->isHolding());
    copy->SetActive(false);
    Frames(1);
    EXPECT_TRUE(controller->isHolding()) << "an inactive knife does not count";
    // The stock went from 100 to 99 at the start and to 98 with this second knife.
    EXPECT_EQ(level().knifeCount, 98);
    copy->SetActive(true);
    Pointer(InputEvent::Type::Down, 10, 10);
    Pointer(InputEvent::Type::Up);
    Seconds(1.2);
    ASSERT_FALSE(controller->isHolding());
    // Destroy takes effect at the end of a frame. The controller's step in the next frame
    // therefore still finds the copy, and the third knife is taken one frame later, bringing the
    // stock to 97.
    world->Destroy(copy);
    EXPECT_FALSE(controller->isHolding());
    Frames(1);
    EXPECT_FALSE(controller->isHolding()) << "the copy was still there in that frame's step";
    Frames(1);
    EXPECT_TRUE(controller->isHolding());
    EXPECT_EQ(level().knifeCount, 97);
    EXPECT_TRUE(errors.empty());
}

TEST_F(KnifeController, AStockOfZeroNeverFails) {
    // The first knife taken puts the stock at -1, so it is already below zero when that knife
    // disappears, and each further one lowers it again.
    Build(0, 1, 0.2f);
    CountVerdicts();
    StartPlaying();
    for (int i = 0; i < 3; ++i) {
        Pointer(InputEvent::Type::Down, 10, 10);
        Pointer(InputEvent::Type::Up);
        // Outlasts the 0.2 + 0.5 = 0.7 s a thrown knife exists, so the next round starts with a
        // new knife in the hand.
        Seconds(0.8);
    }
    EXPECT_EQ(died, 0);
    EXPECT_LT(level().knifeCount, 0);
}

TEST_F(KnifeController, AQuickThrowCancelsTheGuidesFadeSoItShowsOnlyWhileAKnifeIsHeld) {
    Build(100, 1);
    StartPlaying();
    // Thrown during the fade's delay, then halfway through the fade itself.
    for (int framesHeld : {12, 27}) {
        SCOPED_TRACE(framesHeld);
        ASSERT_TRUE(controller->isHolding());
        Frames(framesHeld);
        Pointer(InputEvent::Type::Down, 10, 10);
        Pointer(InputEvent::Type::Up);
        ASSERT_FALSE(controller->isHolding());
        // Through the flight and until the next knife is in the hand, the guide stays hidden.
        for (int frame = 0; frame < 300 && !controller->isHolding(); ++frame) {
            ASSERT_FLOAT_EQ(guide->alpha(), 0) << "frame " << frame << " after the throw";
            Frames(1);
        }
    }
    ASSERT_TRUE(controller->isHolding());
    Seconds(0.7);
    EXPECT_FLOAT_EQ(guide->alpha(), 1) << "a knife held long enough shows the guide in full";
}
