/*
 * Drives a game controller through scripted frames and input and checks what it does to the player
 * record, audio listener, haptics, time scale and debug tools. A scene is built by hand: a manager
 * object holding the player data comes first, then the controller, and nothing in the startup is
 * checked until frames are run. Pointer, focus and quit events are queued on the world and take
 * effect in a following frame. Tests of a second start save the record, restart, and build the
 * scene again, so only stored data carries over. Static events are watched by lambdas that count
 * into locals.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/platform/RecordingHaptics.h"
#include "framework/core/GameControllerBase.h"
#include "framework/core/LoaderBase.h"
#include "framework/managers/AdsManager.h"
#include "support/GameSceneFixture.h"

using namespace engine;
using Frameworks::Components::Games::GameControllerBase;
using Frameworks::GameTexts::GameLanguage;
using Frameworks::Managers::PlayerDataManager;

namespace {

// The using declarations make the debug members public here, so tests can read the press count and
// gesture phase directly and can also reset the console flag.
class TestController : public GameControllerBase {
public:
    using GameControllerBase::debugClick;
    using GameControllerBase::debugConsoleVisible;
    using GameControllerBase::debugPhase;
    std::vector<std::string> heard;
    int initialized = 0;

protected:
    void Initialize() override { ++initialized; }
    // Keeps the text only; neither override calls its base version, so these hooks do nothing but
    // record.
    void HandleLog(const std::string& text, const std::string&, LogType) override { heard.push_back(text); }
};

// Overrides OpenDebugMode without calling the base, so opening the debug mode has no effect beyond
// the count.
class CountingAds : public Frameworks::Managers::AdsManager {
public:
    int opened = 0;
    void OpenDebugMode() override { ++opened; }
};

class ControllerBase : public GameSceneFixture {
protected:
    // The player data manager is created before the controller so that its Instance is there when
    // the controller comes to life.
    TestController* MakeScene() {
        GameObject* managers = GameObject::Create("Managers");
        managers->AddComponent<PlayerDataManager>();
        return GameObject::Create("GameController")->AddComponent<TestController>();
    }
    // Dereferences Instance, so it may be used only after MakeScene. It returns a reference to the
    // live record, so writes through it change what a later save stores.
    Frameworks::Managers::PlayerDataBase& Record() { return *PlayerDataManager::Instance->playerData(); }
    // Each pointer helper runs one frame after queueing its event, so successive calls are seen as
    // separate steps and never merge into one frame.
    void Press(float x, float y) {
        PushPointer(InputEvent::Type::Down, x, y);
        Frames(1);
    }
    void Move(float x, float y) {
        PushPointer(InputEvent::Type::Move, x, y);
        Frames(1);
    }
    void Release() {
        PushPointer(InputEvent::Type::Up);
        Frames(1);
    }
};

} // namespace

TEST_F(ControllerBase, FirstStartStampsTheFirstPlayDateAtTheFirstFrameAndSavesOnlyAtQuit) {
    auto* c = MakeScene();
    // Building the scene alone stamps nothing; the date appears with the first frame.
    EXPECT_TRUE(Record().firstPlayedDate.empty());
    Frames(1);
    EXPECT_FALSE(Record().firstPlayedDate.empty());
    EXPECT_EQ(c->initialized, 1);
    EXPECT_EQ(StoredRecord(), "") << "nothing is written before a save";
    InputEvent quit;
    quit.type = InputEvent::Type::Quit;
    world->PushEvent(quit);
    Frames(1);
    EXPECT_TRUE(Logged("[PlayerDataManager] Player Data Saved."));
    const std::string stored = StoredRecord();
    // The stored text must contain the same date that the live record holds, which shows the quit
    // saved this record and not a blank one.
    EXPECT_NE(stored.find(Record().firstPlayedDate), std::string::npos);
    EXPECT_FALSE(Record().lastPlayedDate.empty());
}

TEST_F(ControllerBase, ASecondStartKeepsTheStoredFirstPlayDate) {
    MakeScene();
    Frames(1);
    // A fixed date replaces the one the first frame stamped, so a second stamping after the
    // restart would show up as a difference.
    Record().firstPlayedDate = "2020-01-01T00:00:00Z";
    PlayerDataManager::Instance->SavePlayerData();
    Restart();
    MakeScene();
    Frames(2);
    EXPECT_EQ(Record().firstPlayedDate, "2020-01-01T00:00:00Z");
}

TEST_F(ControllerBase, AStoredRecordWithSoundOffStartsWithTheListenerPaused) {
    MakeScene();
    Record().sound = false;
    PlayerDataManager::Instance->SavePlayerData();
    Restart();
    // The device is opened after the restart and before the scene, so it is already there when the
    // first frame applies the stored sound setting.
    AudioDevice device;
    ASSERT_TRUE(device.OpenLoopback());
    auto* c = MakeScene();
    Frames(1);
    EXPECT_TRUE(device.listener().paused());
    // Turning sound on takes effect inside the call; no frame is run before the check.
    c->SetSound(true);
    EXPECT_FALSE(device.listener().paused());
}

TEST_F(ControllerBase, WritingTheLanguageAnnouncesItEvenWhenUnchanged) {
    auto* c = MakeScene();
    Frames(1);
    int changes = 0;
    // Listening starts after the first frame, so an announcement made during startup is not
    // counted. The two calls below then give 1 for the unchanged language plus 1 for French.
    GameControllerBase::Events::OnLanguageChange.Add([&] { ++changes; });
    c->SetLanguage(c->language());
    c->SetLanguage(GameLanguage::French);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Record().language, GameLanguage::French);
    EXPECT_FALSE(Record().hasLanguageChanged);
}

TEST_F(ControllerBase, TheFirstFrameFollowsTheSystemLanguage) {
    DeviceInfo info;
    // The system language has to be in place before the first frame, because that is when the
    // record takes it over.
    info.SetSystemLanguage("de_DE.UTF-8");
    PlatformServices::SetDeviceInfo(info);
    MakeScene();
    Frames(1);
    EXPECT_EQ(Record().language, GameLanguage::German);
}

TEST_F(ControllerBase, HapticsFollowTheSetting) {
    auto haptics = std::make_shared<RecordingHaptics>();
    PlatformServices::SetHaptics(haptics);
    auto* c = MakeScene();
    Frames(1);
    c->TriggerHaptic(GameControllerBase::HapticType::Warning);
    c->SetHaptic(false);
    c->TriggerHaptic(GameControllerBase::HapticType::Heavy);
    c->SetHaptic(true);
    // 42 matches no haptic type. The setting is on again by now, so the missing request comes from
    // the unknown value and not from the switch.
    c->TriggerHaptic(static_cast<GameControllerBase::HapticType>(42));
    EXPECT_EQ(haptics->Requests(), (std::vector<IHaptics::Kind>{IHaptics::Kind::Warning}));
    EXPECT_FALSE(haptics->DebugLog());
}

TEST_F(ControllerBase, LaunchComesATenthOfASecondAfterTheFirstFrameWithoutALoader) {
    MakeScene();
    int launches = 0;
    GameControllerBase::Events::OnGameLaunch.Add([&] { ++launches; });
    // The call is made in the first frame and counts that frame's step too,
    // so the launch comes in the sixth frame.
    Frames(5);
    EXPECT_EQ(launches, 0);
    Frames(1);
    EXPECT_EQ(launches, 1);
    Seconds(1);
    EXPECT_EQ(launches, 1);
}

TEST_F(ControllerBase, ALoaderHandsOverTheLaunch) {
    auto* loader = GameObject::Create("Loader")->AddComponent<Frameworks::Core::LoaderBase>();
    MakeScene();
    int launches = 0;
    GameControllerBase::Events::OnGameLaunch.Add([&] { ++launches; });
    // One second is ten times the 0.1 s delay used without a loader, so a launch by timer would
    // have happened by now. Only OnLoaderComplete raises it, and does so within the call.
    Seconds(1);
    EXPECT_EQ(launches, 0);
    loader->OnLoaderComplete();
    EXPECT_EQ(launches, 1);
}

TEST_F(ControllerBase, FocusLossPausesOnlyWithAutoPause) {
    auto* c = MakeScene();
    Frames(1);
    int outs = 0, ins = 0;
    GameControllerBase::Events::OnGameFocusOut.Add([&] { ++outs; });
    GameControllerBase::Events::OnGameFocusIn.Add([&] { ++ins; });
    InputEvent out, in;
    out.type = InputEvent::Type::FocusOut;
    in.type = InputEvent::Type::FocusIn;
    world->PushEvent(out);
    Frames(2);
    EXPECT_EQ(outs, 0);
    EXPECT_FALSE(c->isPaused());
    EXPECT_GT(world->time().timeScale, 0);
    // Focus is given back before the second round, so both rounds begin from a focused game.
    world->PushEvent(in);
    Frames(1);
    c->autoPause = true;
    world->PushEvent(out);
    Frames(2);
    EXPECT_EQ(outs, 1);
    EXPECT_TRUE(c->isPaused());
    EXPECT_EQ(world->time().timeScale, 0) << "a paused game leaves the time scale at 0";
    world->PushEvent(in);
    Frames(1);
    // The count covers both rounds: 1 means that the first FocusIn, sent while autoPause was off,
    // raised nothing.
    EXPECT_EQ(ins, 1);
    EXPECT_FALSE(c->isPaused());
    EXPECT_EQ(world->time().timeScale, 1);
}

TEST_F(ControllerBase, TheTimeScaleIsPinnedEveryFrame) {
    auto* c = MakeScene();
    c->timeScale = 0.5f;
    Frames(1);
    // A direct write to the world's time scale lasts only until the next frame, when the
    // controller puts its own 0.5 back.
    world->time().timeScale = 3;
    Frames(1);
    EXPECT_FLOAT_EQ(world->time().timeScale, 0.5f);
}

TEST_F(ControllerBase, HandleLogHearsEveryLogLine) {
    auto* c = MakeScene();
    Log::Info("[Test] hello");
    EXPECT_NE(std::find(c->heard.begin(), c->heard.end(), "[Test] hello"), c->heard.end());
    // The pointer c is dead after this line, so heard can't be checked again. A handler still
    // registered would show up as a call into a destroyed object, not as a failed expectation.
    world->DestroyImmediate(&c->gameObject());
    Log::Info("[Test] after"); // must not reach the destroyed controller
}

TEST_F(ControllerBase, ElevenCornerPressesOpenTheAdsDebugModeWhenEnabled) {
    auto* ads = GameObject::Create("Ads")->AddComponent<CountingAds>();
    auto* c = MakeScene();
    c->debugEnabled = true;
    Frames(1);
    for (int i = 0; i < 10; ++i) {
        Press(50, 2300);
        Release();
    }
    EXPECT_EQ(ads->opened, 0);
    EXPECT_EQ(c->debugClick, 10);
    Press(500, 1000); // a press elsewhere starts the count again
    Release();
    EXPECT_EQ(c->debugClick, 0);
    // Eleven new presses are needed. Had the old 10 survived, the first press here would open the
    // mode and the other ten would leave the count at 10 instead of 0.
    for (int i = 0; i < 11; ++i) {
        Press(50, 2300);
        Release();
    }
    EXPECT_EQ(ads->opened, 1);
    EXPECT_EQ(c->debugClick, 0);
}

TEST_F(ControllerBase, TheThreePointGestureOpensTheConsole) {
    auto* c = MakeScene();
    Frames(1);
    Press(50, 1170); // left edge, middle band
    Move(50, 2200); // top-left corner
    Move(1050, 2300); // top-right corner
    Release();
    EXPECT_TRUE(c->debugConsoleVisible);
    c->debugConsoleVisible = false;
    Press(50, 1170);
    Release(); // let go too early
    // The release has put the gesture back to phase 0, so reaching the last corner without a held
    // pointer completes nothing.
    Move(1050, 2300);
    EXPECT_FALSE(c->debugConsoleVisible);
    EXPECT_EQ(c->debugPhase, 0);
}
