/*
 * Plays a generated tone through an audio harness and checks how the music player controls the
 * source beside it. The player works on that source's own volume and position, so tests read the
 * results from the source. Fades are tweens that advance with the frames and are tied to the
 * player, which lets them be killed through it. The harness must be open before a player is made,
 * and is closed before the world is torn down.
 */
#include "framework/managers/BGMPlayer.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "framework/managers/BGMPlayerUtils.h"
#include "support/AudioHarness.h"
#include "support/WorldFixture.h"

using engine::AudioSource;
using engine::AudioSourceComponent;
using engine::GameObject;
using Frameworks::Managers::Sounds::BGMPlayer;
using Frameworks::Managers::Sounds::BGMPlayerUtils;

namespace {

class BGMPlayerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(harness.Open());
    }
    void TearDown() override {
        harness.Close();
        WorldFixture::TearDown();
    }
    // A music object as a scene sets one up: a looping source at `volume`, then the player.
    BGMPlayer* MakePlayer(bool autoPlay, float volume = 0.8f, bool sourcePlaysOnCreate = false) {
        GameObject* g = GameObject::Create("BGM");
        // Kept inactive until the source and autoPlay are set, because activation runs the
        // creation step that reads them.
        g->SetActive(false);
        music = g->AddComponent<AudioSourceComponent>();
        music->playOnCreate = sourcePlaysOnCreate;
        music->source().SetClip(AudioHarness::Sine("Music", 5.0, 220));
        music->source().SetLoop(true);
        music->source().SetVolume(volume);
        auto* player = g->AddComponent<BGMPlayer>();
        player->autoPlay = autoPlay;
        g->SetActive(true);
        return player;
    }
    AudioSource& Source() { return music->source(); }

    AudioHarness harness;
    // Refers to the source of the latest MakePlayer call, so a second call in the same test moves
    // Source() to the new object.
    AudioSourceComponent* music = nullptr;
};

TEST_F(BGMPlayerTest, TheCreationStepStartsTheMusicOnlyWithAutoPlay) {
    MakePlayer(true);
    EXPECT_TRUE(Source().isPlaying());
    // The source is told to start by itself, so silence here shows that the player stopped it.
    MakePlayer(false, 0.8f, true);
    EXPECT_FALSE(Source().isPlaying()) << "stopped even when its source started by itself";
}

TEST_F(BGMPlayerTest, VolumeIsTheSourcesVolumeAndPauseHoldsThePosition) {
    auto* player = MakePlayer(true, 0.6f);
    EXPECT_FLOAT_EQ(player->volume(), 0.6f);
    player->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(Source().volume(), 0.3f);
    Frames(6);
    player->Pause();
    const double held = Source().time();
    EXPECT_FALSE(Source().isPlaying());
    Frames(6);
    EXPECT_DOUBLE_EQ(Source().time(), held);
    player->Play();
    EXPECT_FALSE(Source().isPlaying()) << "Play does nothing";
}

TEST_F(BGMPlayerTest, PlayFromStartJumpsToTheStartAndFadesInOverTheGivenSeconds) {
    auto* player = MakePlayer(true);
    // Moves well into the clip, so that the jump back to 0 can be told from a source that never
    // advanced.
    Seconds(1);
    ASSERT_GT(Source().time(), 0.9);
    player->PlayFromStart(2);
    EXPECT_DOUBLE_EQ(Source().time(), 0.0);
    EXPECT_FLOAT_EQ(player->volume(), 0);
    float last = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        Frames(1);
        EXPECT_GE(player->volume(), last);
        last = player->volume();
        if (frame == 60) {
            // Frame 60 of 120 is half of the 2 s fade. Out-quad gives 1 - (1 - 0.5)² = 0.75.
            EXPECT_NEAR(player->volume(), 0.75f, 0.01f) << "the default ease, out-quad, halfway";
        }
    }
    // The fade ends at full volume, not at the 0.8 the source was set up with.
    EXPECT_FLOAT_EQ(player->volume(), 1);
    EXPECT_TRUE(Source().isPlaying());
    EXPECT_NEAR(Source().time(), 2.0, 0.05);
}

TEST_F(BGMPlayerTest, PlayFromStartDoesNotStartAStoppedSource) {
    auto* player = MakePlayer(false);
    player->PlayFromStart(0.5f);
    Seconds(1);
    EXPECT_FALSE(Source().isPlaying());
    // The fade still runs to its end although the source is silent.
    EXPECT_FLOAT_EQ(player->volume(), 1);
}

TEST_F(BGMPlayerTest, TheFadeIsOwnedByThePlayer) {
    auto* player = MakePlayer(true, 1);
    engine::Tween fade = BGMPlayerUtils::DOFade(*player, 0.2f, 1);
    EXPECT_TRUE(fade.IsActive());
    Seconds(0.5);
    // KillOf finds the tween by its owner and returns how many it ended. The volume stays where
    // the fade was halfway, still above the target of 0.2.
    EXPECT_EQ(engine::World::Current().tweens().KillOf(*player), 1);
    const float stopped = player->volume();
    Seconds(1);
    EXPECT_FLOAT_EQ(player->volume(), stopped);
    EXPECT_GT(stopped, 0.2f);

    fade = BGMPlayerUtils::DOFade(*player, 0, 1);
    Frames(2);
    // Destroying the object must end the fade too, since the tween would otherwise go on setting
    // the volume of a player that no longer exists.
    engine::World::Current().DestroyImmediate(&player->gameObject());
    EXPECT_FALSE(fade.IsActive());
    Seconds(1); // the fade never writes through the dead player
}

TEST_F(BGMPlayerTest, WithoutASourceTheCreationStepFailsAndCallsRaise) {
    auto* player = GameObject::Create("Bare")->AddComponent<BGMPlayer>();
    // The failing creation step is reported as one logged error and does not throw out of
    // AddComponent; later calls on the player do throw.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_THROW(player->SetVolume(1), engine::NullReferenceError);
}

} // namespace
