/*
 * Checks that footsteps run on a timer which restarts the clip whether or not the walker is
 * walking, with Play and Stop changing only its volume. Loudness is measured in the harness
 * output: a test notes the output length, runs game frames and takes the peak from that point on.
 */
#include "framework/managers/FootstepSound.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/AudioHarness.h"
#include "support/WorldFixture.h"

using engine::AudioSource;
using engine::AudioSourceComponent;
using engine::GameObject;
using Frameworks::Managers::Sounds::FootstepSound;

namespace {

class FootstepSoundTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(harness.Open());
        GameObject* g = GameObject::Create("Walker");
        // Kept inactive until the clip, volume and interval are set, because the creation step
        // gives the clip to the new source.
        g->SetActive(false);
        steps = g->AddComponent<FootstepSound>();
        steps->footstepSound = AudioHarness::Sine("Step", 0.1, 330);
        steps->volume = 0.7f;
        steps->interval = 0.25f;
        g->SetActive(true);
    }
    void TearDown() override {
        harness.Close();
        WorldFixture::TearDown();
    }
    AudioSource& Source() { return steps->gameObject().GetComponent<AudioSourceComponent>()->source(); }
    // Frames until the step clip starts again, up to `limit`.
    int FramesToNextStep(int limit) {
        for (int f = 1; f <= limit; ++f) {
            Frames(1);
            // An exact comparison works because a restart sets the timer to 0 and frames only add
            // to it in between. At time scale 0 nothing is added, so this is no sign of a restart
            // there.
            if (steps->time == 0) return f;
        }
        return -1;
    }

    AudioHarness harness;
    FootstepSound* steps = nullptr;
};

TEST_F(FootstepSoundTest, TheCreationStepAddsASilentSourceWithTheStepClip) {
    auto* voice = steps->gameObject().GetComponent<AudioSourceComponent>();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->source().clip(), steps->footstepSound);
    EXPECT_FLOAT_EQ(voice->source().volume(), 0);
    EXPECT_FALSE(voice->source().isPlaying());
}

TEST_F(FootstepSoundTest, TheClipRestartsEveryIntervalAndPlayOrStopOnlySetItsVolume) {
    // 0.25 s is 15 frames; the float sum of frame deltas may land one frame either side.
    EXPECT_NEAR(FramesToNextStep(30), 15, 1);
    EXPECT_TRUE(Source().isPlaying());
    std::size_t from = harness.Frames();
    Frames(3);
    EXPECT_LT(harness.PeakFrom(from), 1e-4f) << "playing, at volume 0";

    steps->Play();
    EXPECT_FLOAT_EQ(Source().volume(), 0.7f);
    from = harness.Frames();
    Frames(1);
    EXPECT_GT(harness.PeakFrom(from), 0.2f);
    // Three frames before Play and one after it are already used, leaving 15 - 4 = 11.
    EXPECT_NEAR(FramesToNextStep(30), 11, 1);
    EXPECT_NEAR(Source().time(), 1.0 / 60, 1e-3) << "restarted, then one frame mixed";
    from = harness.Frames();
    Frames(1);
    EXPECT_GT(harness.PeakFrom(from), 0.2f);

    steps->Stop();
    // One frame has passed since the last restart, so 14 of the 15 remain; Stop does not reset the
    // timer.
    EXPECT_NEAR(FramesToNextStep(30), 14, 1);
    EXPECT_TRUE(Source().isPlaying()) << "still restarted after Stop";
    from = harness.Frames();
    Frames(2);
    EXPECT_LT(harness.PeakFrom(from), 1e-4f);
}

TEST_F(FootstepSoundTest, StepsStopWithTheTimeScaleAtZero) {
    // Five of about 15 frames, so the first step has not started and the source must stay stopped
    // through the pause.
    Frames(5);
    const float held = steps->time;
    engine::Time::SetTimeScale(0);
    Frames(60);
    EXPECT_FLOAT_EQ(steps->time, held);
    EXPECT_FALSE(Source().isPlaying());
}

} // namespace
