// The game's feedback in the assembled main scene: camera shakes and haptic
// taps on hits, rebounds, clears and fails, and the music's start, sound
// setting and pause heard in the rendered mix.
#include "app/GameFeel.h"
#include <algorithm>
#include <functional>
#include <memory>
#include "app/GameMusic.h"
#include "app/MainScene.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingHaptics.h"
#include "framework/components/GameCamera.h"
#include "framework/managers/BGMPlayer.h"
#include "framework/managers/PlayerData.h"
#include "game/GameController.h"
#include "game/Target.h"
#include "support/FeltSceneFixture.h"

using namespace engine;
using Frameworks::Components::Cameras::GameCamera;
using Kind = IHaptics::Kind;

namespace {

// Events are fired by hand and the results read from the recorded haptic requests, the camera's
// position and the rendered sound, so no knife has to be thrown.
class GameFeelTest : public FeltSceneFixture {
protected:
    // One frame runs before the haptic setting is written through the controller's instance. The
    // half second after it matters as well: the tests take the camera's position right after this
    // call as its rest.
    void Build(bool hapticOn = true) {
        LevelData level = OneAppleLevel();
        level.knifeCount = 3;
        BuildMainScene(level);
        Frames(1);
        GameController::Instance->playerData().haptic = hapticOn;
        Seconds(0.5); // the launch, then home
    }
    Transform& cameraTransform() { return GameCamera::Instance->transform(); }
    // The farthest the camera strays from `rest` over `seconds`.
    float Wander(Vector3 rest, double seconds) {
        // The distance is sampled once after each frame at 60 frames a second, so 0.3 s gives 18
        // samples. The maximum is kept because a shake may pass near rest on any one frame.
        float farthest = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            farthest = std::max(farthest, (cameraTransform().localPosition() - rest).Magnitude());
        }
        return farthest;
    }
    // A contact with a knife (tag "Player") or with something else.
    static Collision ContactWith(GameObject& other) {
        // Only the pointer is filled in, so the object must outlive the collision.
        Collision c;
        c.gameObject = &other;
        return c;
    }
};

} // namespace

TEST_F(GameFeelTest, HitsReboundsClearsAndFailsEachShakeTheCameraAndTapTheirOwnWay) {
    Build();
    GameObject* knife = GameObject::Create("Knife");
    knife->tag = "Player";
    // The order of the rows is part of the test: each shake must carry the camera farther than the
    // last, and the row without a shake comes at the end.
    const struct {
        const char* what;
        std::function<void()> happen;
        Kind tap;
        GameFeel::Shake shake; // intensity 0: no shake
    } cases[] = {
        {"a target broken", [] { Target::Events::OnTargetClear.Invoke(nullptr); }, Kind::LightImpact,
         GameFeel::TARGET_SHAKE},
        {"a rebound", [&] { GameFeel::Rebound(ContactWith(*knife)); }, Kind::MediumImpact, GameFeel::REBOUND_SHAKE},
        {"a clear", [] { GameController::Events::OnLevelClear.Invoke(); }, Kind::Success, GameFeel::CLEAR_SHAKE},
        {"a fail", [] { GameController::Events::OnDied.Invoke(); }, Kind::Failure, {0, 0}},
    };
    float previous = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 rest = cameraTransform().localPosition();
        // Drops the taps of the row before, so that exactly one request can be expected below.
        haptics->Clear();
        c.happen();
        ASSERT_EQ(haptics->Requests().size(), 1u);
        EXPECT_EQ(haptics->Requests()[0], c.tap);
        // The extra tenth of a second, about six frames, lets the shake run out, so the exact
        // comparison with rest holds and the next row starts from a still camera.
        const float wander = Wander(rest, c.shake.duration + 0.1);
        if (c.shake.intensity > 0) {
            EXPECT_GT(wander, 0.5f * c.shake.intensity) << "the shake is seen";
            // A full offset on both axes is the square root of 2, about 1.414, times the
            // intensity: 0.2 on each gives 0.283.
            EXPECT_LE(wander, 1.415f * c.shake.intensity) << "up to the intensity along each of two axes";
            EXPECT_GT(wander, previous) << "each stronger than the one before";
            previous = wander;
        } else {
            EXPECT_EQ(wander, 0.0f);
        }
        EXPECT_EQ(cameraTransform().localPosition(), rest) << "back exactly at rest";
    }
}

TEST_F(GameFeelTest, TheRecordsHapticSettingSilencesTheTapsButNotTheShake) {
    Build(false);
    const Vector3 rest = cameraTransform().localPosition();
    Target::Events::OnTargetClear.Invoke(nullptr);
    GameController::Events::OnLevelClear.Invoke();
    EXPECT_TRUE(haptics->Requests().empty());
    EXPECT_GT(Wander(rest, 0.3), 0.1f);
}

TEST_F(GameFeelTest, OnlyAKnifeStrikingAWallIsARebound) {
    Build();
    GameObject* crate = GameObject::Create("Crate");
    GameFeel::Rebound(ContactWith(*crate));
    Collision gone; // the other side already destroyed
    GameFeel::Rebound(gone);
    EXPECT_TRUE(haptics->Requests().empty());
    // Read with no frame run since the calls, so a shake could not have died away unnoticed.
    EXPECT_EQ(GameCamera::Instance->ShakeIntensity(), 0.0f);
}

TEST_F(GameFeelTest, LeavingTheSceneLeavesTheHubs) {
    Build();
    GameFeel* feel = GameFeel::Instance.Get();
    ASSERT_NE(feel, nullptr);
    // The object is gone before the next line, so the events below would reach any subscription it
    // had left behind.
    world->DestroyImmediate(&feel->gameObject());
    Target::Events::OnTargetClear.Invoke(nullptr);
    GameController::Events::OnDied.Invoke();
    EXPECT_TRUE(haptics->Requests().empty());
}

// The music, heard: silent until the launch, then rising to its level and
// looping; the sound setting and the controller's pause silence it.
TEST_F(GameFeelTest, TheMusicRisesAtLaunchAndFollowsTheSoundSettingAndThePause) {
    ASSERT_TRUE(audio.Open());
    LevelData level;
    level.name = "01.json";
    BuildMainScene(level);
    Frames(3);
    EXPECT_EQ(audio.PeakFrom(0), 0.0f) << "nothing before the launch";
    auto* music = GameFeel::Instance->music.Get();
    ASSERT_NE(music, nullptr);
    Seconds(GameFeel::MUSIC_FADE + 0.5);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    // Peak of only what is rendered during this call: the start is marked first, so louder sound
    // from earlier cannot hide a silence.
    auto heard = [&](double seconds) {
        const std::size_t from = audio.Frames();
        Seconds(seconds);
        return audio.PeakFrom(from);
    };
    EXPECT_GT(heard(1.0), 0.05f) << "the music plays";
    // The window is a whole loop long and opens after the music has begun, so it takes in the
    // point where the loop starts over.
    EXPECT_GT(heard(GameMusic::LoopSeconds()), 0.05f) << "and goes on past its loop";
    auto& controller = *GameController::Instance;
    controller.SetSound(false);
    // The change gets one frame to take effect before listening starts; sound rendered in that
    // frame stays out of the exact zero check.
    Frames(1);
    EXPECT_EQ(heard(1.0), 0.0f) << "sound off";
    controller.SetSound(true);
    Frames(1);
    EXPECT_GT(heard(1.0), 0.05f) << "sound on again";
    // Sound is on again by now, so the silence that follows comes from the pause alone.
    controller.Pause();
    Frames(1);
    EXPECT_EQ(heard(1.0), 0.0f) << "paused";
    controller.Resume();
    Frames(1);
    EXPECT_GT(heard(1.0), 0.05f) << "resumed";
}
