/*
 * Checks the device's listener, whose pause and volume act on the whole mix. Sources play into a
 * loopback device, the fixture renders stretches of time, and level and source position are
 * measured on each stretch. The pause tests separate a source held by the listener from one paused
 * or stopped by its owner, since only the first may come back on resume.
 */
#include "engine/audio/AudioListener.h"
#include <cmath>
#include <vector>
#include <gtest/gtest.h>
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "AudioTestSupport.h"

using engine::AudioDevice;
using engine::AudioSource;

namespace {

class AudioListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device.OpenLoopback().IsOk());
        capture.Attach(device);
    }
    // Returns only the samples this call added, by noting the frame count before rendering.
    std::vector<float> Render(double seconds) {
        const std::size_t from = capture.Frames();
        device.RenderFrames(seconds);
        return capture.Left(from, capture.Frames());
    }

    AudioDevice device;
    audiotest::Capture capture;
};

// Positions must stand still during the pause: 0.5 s played, 1 s held and 0.2 s after resuming
// leaves both sources at 0.7 s, not 1.7 s.
TEST_F(AudioListenerTest, PauseSilencesEverythingAndResumeContinues) {
    AudioSource a(device), b(device);
    a.SetClip(audiotest::SineClip(2.0, 440.0, 0.3f));
    b.SetClip(audiotest::SineClip(2.0, 660.0, 0.3f));
    a.Play();
    b.Play();
    Render(0.5);
    device.listener().SetPaused(true);
    EXPECT_TRUE(device.listener().paused());
    EXPECT_EQ(audiotest::Peak(Render(1.0)), 0.0f);
    // Held by the listener, the sources still count as playing.
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(a.time(), 0.5, 0.001);
    device.listener().SetPaused(false);
    EXPECT_GT(audiotest::Rms(Render(0.2)), 0.2);
    EXPECT_NEAR(a.time(), 0.7, 0.001);
    EXPECT_NEAR(b.time(), 0.7, 0.001);
}

// Play during the pause counts as playing at once, but the position waits: after 0.5 s held and
// 0.1 s heard it is 0.1 s.
TEST_F(AudioListenerTest, SourceStartedWhilePausedWaitsForResume) {
    device.listener().SetPaused(true);
    AudioSource source(device);
    source.SetClip(audiotest::SineClip(1.0));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audiotest::Peak(Render(0.5)), 0.0f);
    device.listener().SetPaused(false);
    EXPECT_GT(audiotest::Rms(Render(0.1)), 0.3);
    EXPECT_NEAR(source.time(), 0.1, 0.001);
}

// One source is paused before the listener's pause and one during it; lifting that pause must wake
// neither.
TEST_F(AudioListenerTest, SourcePausedOnItsOwnStaysPausedAfterResume) {
    AudioSource mine(device), other(device);
    mine.SetClip(audiotest::SineClip(2.0));
    other.SetClip(audiotest::SineClip(2.0));
    mine.Play();
    other.Play();
    Render(0.2);
    mine.Pause();
    device.listener().SetPaused(true);
    other.Pause(); // paused by its owner during the listener's pause
    device.listener().SetPaused(false);
    EXPECT_FALSE(mine.isPlaying());
    EXPECT_FALSE(other.isPlaying());
    EXPECT_EQ(audiotest::Peak(Render(0.2)), 0.0f);
    // Stopped during the pause: not brought back either.
    mine.UnPause();
    // The UnPause above set the source playing again, so the listener really holds it when Stop
    // arrives.
    device.listener().SetPaused(true);
    mine.Stop();
    device.listener().SetPaused(false);
    EXPECT_FALSE(mine.isPlaying());
}

// Full level is measured first and the rest compared with it: about 0.566 for amplitude 0.8, then
// half of that, then silence.
TEST_F(AudioListenerTest, VolumeScalesTheMix) {
    AudioSource source(device);
    source.SetClip(audiotest::SineClip(2.0, 440.0, 0.8f));
    source.Play();
    const double full = audiotest::Rms(Render(0.1));
    // Gain changes are smoothed over a few milliseconds; measure after them.
    device.listener().SetVolume(0.5f);
    Render(0.05);
    EXPECT_NEAR(audiotest::Rms(Render(0.1)), full * 0.5, 0.01);
    device.listener().SetVolume(0.0f);
    Render(0.05);
    EXPECT_NEAR(audiotest::Rms(Render(0.1)), 0.0, 1e-4);
    // After NaN the volume must still read as a number, here the 0 that was set before it.
    device.listener().SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(device.listener().volume(), 0.0f);
}

// Opens the device a second time with volume and pause already set. The capture is attached again
// for the new opening, and the expected level after resuming is 0.25 * 0.8 / sqrt(2), about 0.141.
TEST_F(AudioListenerTest, SettingsCarryOverToTheNextOpening) {
    device.listener().SetVolume(0.25f);
    device.listener().SetPaused(true);
    ASSERT_TRUE(device.OpenLoopback().IsOk());
    capture.Attach(device);
    AudioSource source(device);
    source.SetClip(audiotest::SineClip(1.0, 440.0, 0.8f));
    source.Play();
    EXPECT_EQ(audiotest::Peak(Render(0.1)), 0.0f);
    device.listener().SetPaused(false);
    EXPECT_NEAR(audiotest::Rms(Render(0.1)), 0.25 * 0.8 / std::sqrt(2.0), 0.01);
}

} // namespace
