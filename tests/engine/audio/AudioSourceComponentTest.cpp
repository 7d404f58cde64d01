/*
 * Checks the component that gives a game object its own audio source. The harness opens a device,
 * the world fixture runs frames, and the tests watch the source through activation, disabling and
 * copying. A component may exist before any device is open, so its settings have to reach the
 * device that opens later.
 */
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/AudioHarness.h"
#include "support/WorldFixture.h"

using engine::AudioSourceComponent;
using engine::GameObject;

namespace {

class AudioSourceComponentTest : public WorldFixture {
protected:
    // The harness is closed before the base class tears down its world.
    void TearDown() override {
        harness.Close();
        WorldFixture::TearDown();
    }
    AudioHarness harness;
};

// The source isn't live while it is being configured. Once the harness opens, the same component
// must be live with clip, volume, pitch and loop unchanged, and be heard within one frame of Play.
TEST_F(AudioSourceComponentTest, AVoiceMadeBeforeTheDeviceKeepsItsSettingsAndPlaysOnceOneIsOpen) {
    auto* voice = GameObject::Create("Voice")->AddComponent<AudioSourceComponent>();
    voice->source().SetClip(AudioHarness::Sine("Tone"));
    voice->source().SetVolume(0.5f);
    voice->source().SetPitch(1.5f);
    voice->source().SetLoop(true);
    EXPECT_FALSE(voice->source().IsLive());

    ASSERT_TRUE(harness.Open());
    auto& source = voice->source();
    EXPECT_TRUE(source.IsLive());
    EXPECT_EQ(source.clip()->name, "Tone");
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
    EXPECT_FLOAT_EQ(source.pitch(), 1.5f);
    EXPECT_TRUE(source.loop());
    source.Play();
    Frames(1);
    EXPECT_GT(harness.PeakFrom(0), 0.1f);
}

TEST_F(AudioSourceComponentTest, PlaysInTheCreationStepOnlyWhenAsked) {
    ASSERT_TRUE(harness.Open());
    for (bool play : {false, true}) {
        GameObject* g = GameObject::Create("Voice");
        // Kept inactive while the component is added, so that playOnCreate and the clip are set
        // before the creation step runs. Activating the object then runs that step, and the source
        // plays only in the `true` round.
        g->SetActive(false);
        auto* voice = g->AddComponent<AudioSourceComponent>();
        voice->playOnCreate = play;
        voice->source().SetClip(AudioHarness::Sine("Tone"));
        g->SetActive(true);
        EXPECT_EQ(voice->source().isPlaying(), play);
    }
}

TEST_F(AudioSourceComponentTest, DeactivatingOrDisablingSilencesIt) {
    ASSERT_TRUE(harness.Open());
    GameObject* g = GameObject::Create("Voice");
    auto* voice = g->AddComponent<AudioSourceComponent>();
    voice->source().SetClip(AudioHarness::Sine("Tone"));
    voice->source().Play();
    g->SetActive(false);
    EXPECT_FALSE(voice->source().isPlaying());
    g->SetActive(true);
    // Started again by hand so that SetEnabled(false) has a playing source to silence.
    voice->source().Play();
    voice->SetEnabled(false);
    EXPECT_FALSE(voice->source().isPlaying());
}

// The copy is made while the original plays, so a copied playing state would show. Both share one
// clip, while each has its own voice.
TEST_F(AudioSourceComponentTest, ACopyHasItsOwnStoppedVoiceWithTheSameSettings) {
    ASSERT_TRUE(harness.Open());
    GameObject* g = GameObject::Create("Voice");
    auto* voice = g->AddComponent<AudioSourceComponent>();
    voice->source().SetClip(AudioHarness::Sine("Tone"));
    voice->source().SetVolume(0.25f);
    voice->minDistance = 0;
    voice->maxDistance = 99999;
    voice->source().Play();
    auto* copy = engine::Instantiate(*g)->GetComponent<AudioSourceComponent>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->source().isPlaying());
    EXPECT_TRUE(voice->source().isPlaying());
    EXPECT_EQ(copy->source().clip(), voice->source().clip());
    EXPECT_FLOAT_EQ(copy->source().volume(), 0.25f);
    EXPECT_EQ(copy->maxDistance, 99999);
    copy->source().Play();
    // Destroying the original must not stop the copy, which proves that the copy doesn't play
    // through the original's voice.
    engine::World::Current().DestroyImmediate(g);
    EXPECT_TRUE(copy->source().isPlaying());
}

} // namespace
