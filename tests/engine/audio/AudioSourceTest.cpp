/*
 * Checks a single audio source by listening to it: settings are made, the loopback renders in
 * steps of 1/60 s, and level, pitch and position are measured on the captured left channel. The
 * tests cover Play, Pause, Stop and time changes, clip changes, and copies and moves. The last two
 * use no shared fixture, because they depend on whether a device is current when the source is
 * built.
 */
#include "engine/audio/AudioSource.h"
#include <cmath>
#include <vector>
#include <gtest/gtest.h>
#include "engine/audio/AudioDevice.h"
#include "AudioTestSupport.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;

namespace {

// One step at 60 frames per second, which is 800 samples at 48 kHz.
constexpr double FRAME = 1.0 / 60.0;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device.OpenLoopback().IsOk());
        capture.Attach(device);
    }
    // Renders that much time frame by frame; returns its left channel.
    std::vector<float> Render(double seconds) {
        const std::size_t from = capture.Frames();
        // The last step is cut to what is left of `seconds`. The 1e-9 slack keeps rounding in the
        // summed `t` from adding a tiny extra step.
        for (double t = 0.0; t < seconds - 1e-9; t += FRAME) device.RenderFrames(std::min(FRAME, seconds - t));
        return capture.Left(from, capture.Frames());
    }
    // Seconds of rendering until the first silent frame, up to `limit`.
    double AudibleFor(double limit) {
        // Counts whole frames, so the result is a multiple of FRAME and the silent frame itself
        // isn't included. A source that is silent from the start gives 0.
        double t = 0.0;
        while (t < limit && audiotest::Peak(Render(FRAME)) > 1e-4f) t += FRAME;
        return t;
    }

    AudioDevice device;
    audiotest::Capture capture;
};

// A clip alone makes no sound until Play. Stop both silences the source and puts its time back to
// 0, unlike Pause.
TEST_F(AudioSourceTest, PlayingClipIsHeardAndSilentAfterStop) {
    AudioSource source(device);
    source.SetClip(audiotest::SineClip(2.0, 440.0, 0.5f));
    EXPECT_EQ(audiotest::Peak(Render(0.1)), 0.0f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    const auto heard = Render(0.2);
    // Direct to both ears at the clip's own level.
    EXPECT_NEAR(audiotest::Rms(heard), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(audiotest::Peak(heard), 0.5f, 0.01f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    EXPECT_EQ(audiotest::Peak(Render(0.2)), 0.0f);
}

// Volumes outside 0 to 1 are clamped: 1.7 reads back as 1 and -1 as 0. The measured level must
// follow the clamped value, for example 0.25 * 0.8 / sqrt(2), about 0.141.
TEST_F(AudioSourceTest, VolumeScalesTheLevel) {
    auto clip = audiotest::SineClip(2.0, 440.0, 0.8f);
    const struct {
        float volume;
        float expectedVolume;
    } cases[] = {{1.0f, 1.0f}, {0.5f, 0.5f}, {0.25f, 0.25f}, {0.0f, 0.0f}, {1.7f, 1.0f}, {-1.0f, 0.0f}};
    for (const auto& c : cases) {
        // Each case has a fresh source, while the clip is shared.
        AudioSource source(device);
        source.SetClip(clip);
        source.SetVolume(c.volume);
        EXPECT_FLOAT_EQ(source.volume(), c.expectedVolume);
        source.Play();
        const double rms = audiotest::Rms(Render(0.1));
        EXPECT_NEAR(rms, c.expectedVolume * 0.8 / std::sqrt(2.0), 0.01) << "volume " << c.volume;
        source.Stop();
    }
}

TEST_F(AudioSourceTest, PitchChangesHowLongTheClipPlays) {
    auto clip = audiotest::SineClip(0.5, 300.0, 0.5f);
    const struct {
        float pitch;
        double seconds;
    } cases[] = {{1.0f, 0.5}, {2.0f, 0.25}, {0.5f, 1.0}};
    for (const auto& c : cases) {
        AudioSource source(device);
        source.SetClip(clip);
        source.SetPitch(c.pitch);
        source.Play();
        // The limit of 3 s lies well beyond the longest case. The tolerance of 2.5 frames, about
        // 42 ms, allows for AudibleFor counting whole frames.
        EXPECT_NEAR(AudibleFor(3.0), c.seconds, 2.5 * FRAME) << "pitch " << c.pitch;
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_F(AudioSourceTest, PitchTwoPlaysAnOctaveUp) {
    AudioSource source(device);
    source.SetClip(audiotest::SineClip(1.0, 440.0));
    source.SetPitch(2.0f);
    source.Play();
    EXPECT_NEAR(audiotest::DominantFrequency(Render(0.2), 48000), 880.0, 10.0);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingPastTheEnd) {
    AudioSource source(device);
    source.SetClip(audiotest::SineClip(0.2, 440.0));
    source.SetLoop(true);
    source.Play();
    Render(1.0);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(audiotest::Rms(Render(0.2)), 0.3);
    // The position wraps with the loop and doesn't add up over the passes, so after more than a
    // second it is still inside the 0.2 s clip.
    EXPECT_LT(source.time(), 0.2);
    source.SetLoop(false);
    // With looping off the current pass still plays out. At most 0.2 s of it is left, so 0.3 s is
    // enough to reach the end.
    Render(0.3);
    EXPECT_FALSE(source.isPlaying());
}

// Playback goes on from a written time: 0.5 s is replaced by 1.5 s, and another 0.25 s leads to
// 1.75 s.
TEST_F(AudioSourceTest, TimeFollowsPlaybackAndCanBeWritten) {
    AudioSource source(device);
    source.SetClip(audiotest::SineClip(2.0));
    source.Play();
    Render(0.5);
    EXPECT_NEAR(source.time(), 0.5, 0.001);
    source.SetTime(1.5);
    EXPECT_NEAR(source.time(), 1.5, 0.001);
    Render(0.25);
    EXPECT_NEAR(source.time(), 1.75, 0.001);
    // Rewind moves the position only; unlike Stop, it leaves the source playing.
    source.Rewind();
    EXPECT_NEAR(source.time(), 0.0, 0.001);
    EXPECT_TRUE(source.isPlaying());
    // Out-of-range writes land inside the clip.
    source.SetTime(-3.0);
    EXPECT_NEAR(source.time(), 0.0, 0.001);
    source.SetTime(99.0);
    EXPECT_LT(source.time(), 2.0);
}

TEST_F(AudioSourceTest, TimeWrittenWhileStoppedIsWherePlayStarts) {
    // First second silent, second second a tone: starting at 1 s is heard at once.
    std::vector<float> s(96000, 0.0f);
    // The tone fills the second half only, so the level right after Play tells which half playback
    // started in.
    for (std::size_t i = 48000; i < s.size(); ++i)
        s[i] = 0.5f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
    AudioSource source(device);
    source.SetClip(AudioClip::FromFloat("Half", s, 48000));
    source.SetTime(1.0);
    EXPECT_NEAR(source.time(), 1.0, 1e-6);
    source.Play();
    EXPECT_GT(audiotest::Rms(Render(0.1)), 0.3);
    EXPECT_NEAR(source.time(), 1.1, 0.001);
    // Played to its end and stopped there, it still starts where the time was written.
    Render(1.0);
    // The position was 1.1 s in a 2 s clip, so one more second runs past the end and the source
    // stops by itself.
    ASSERT_FALSE(source.isPlaying());
    source.SetTime(1.0);
    EXPECT_NEAR(source.time(), 1.0, 1e-6);
    source.Play();
    EXPECT_GT(audiotest::Rms(Render(0.1)), 0.3);
    EXPECT_NEAR(source.time(), 1.1, 0.001);
    source.Stop();
    source.Rewind();
    source.Play();
    // Near silence shows that playback began in the silent half, so the earlier written time no
    // longer counts.
    EXPECT_LT(audiotest::Rms(Render(0.1)), 0.01);
}

// Pausing at 0.5 s and rendering another 0.5 s must not move the position; after UnPause, 0.25 s
// more gives 0.75 s.
TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseContinues) {
    AudioSource source(device);
    source.SetClip(audiotest::SineClip(2.0));
    source.Play();
    Render(0.5);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audiotest::Peak(Render(0.5)), 0.0f);
    EXPECT_NEAR(source.time(), 0.5, 0.001);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    Render(0.25);
    EXPECT_NEAR(source.time(), 0.75, 0.001);
    // UnPause on a stopped source does not start it.
    source.Stop();
    source.UnPause();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAPlayingSourceAndContinuesAPausedOne) {
    AudioSource source(device);
    source.SetClip(audiotest::SineClip(2.0));
    source.Play();
    Render(0.5);
    // Play on a source that is already playing starts over from 0.
    source.Play();
    EXPECT_NEAR(source.time(), 0.0, 0.001);
    Render(0.5);
    source.Pause();
    // Play on a paused source acts like UnPause and keeps the position at 0.5 s.
    source.Play();
    EXPECT_NEAR(source.time(), 0.5, 0.001);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSourceButTheSameClipChangesNothing) {
    auto a = audiotest::SineClip(2.0, 440.0);
    auto b = audiotest::SineClip(2.0, 660.0);
    AudioSource source(device);
    source.SetClip(a);
    source.Play();
    Render(0.2);
    // Setting the clip it already has must neither stop the source nor move its position.
    source.SetClip(a);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2, 0.001);
    source.SetClip(b);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clip(), b);
    source.Play();
    EXPECT_NEAR(audiotest::DominantFrequency(Render(0.2), 48000), 660.0, 10.0);
    source.SetClip(nullptr);
    EXPECT_FALSE(source.isPlaying());
    // Without a clip there is nothing to start, so Play leaves the source stopped.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, EachClipPlaysAloneWithTheSettingsHoweverManyTheSourceHasPlayed) {
    // More clips than the source keeps ready, then back to the first.
    std::vector<std::shared_ptr<AudioClip>> clips;
    // The tones run from 300 to 1060 Hz, 40 Hz apart, so a tolerance of 10 Hz can't confuse
    // neighbours.
    for (int i = 0; i < 20; ++i) clips.push_back(audiotest::SineClip(2.0, 300.0 + 40.0 * i));
    AudioSource source(device);
    source.SetVolume(0.5f);
    // With looping on, a clip that wasn't stopped at the change would go on sounding and show in
    // the level below.
    source.SetLoop(true);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 19}) {
        SCOPED_TRACE(i);
        source.SetClip(clips[static_cast<std::size_t>(i)]);
        source.Play();
        const auto heard = Render(0.2);
        EXPECT_NEAR(audiotest::DominantFrequency(heard, 48000), 300.0 + 40.0 * i, 10.0);
        // One clip at half volume gives about 0.177. A second one sounding along would raise that
        // to about 0.25.
        EXPECT_NEAR(audiotest::Rms(heard), 0.5 * 0.5 / std::sqrt(2.0), 0.01) << "the clip before is silent";
    }
    // Making it ready for another clip leaves the playing one alone.
    source.Prepare(clips[3]);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip(), clips[19]);
    EXPECT_NEAR(audiotest::DominantFrequency(Render(0.2), 48000), 300.0 + 40.0 * 19, 10.0);
}

// Both sources start with no rendering in between, so the same clip plays in phase and the peaks
// add: 0.3 + 0.3 = 0.6.
TEST_F(AudioSourceTest, SourcesMixAndAClipOutlivesNothingItNeeds) {
    AudioSource first(device);
    AudioSource second(device);
    {
        auto clip = audiotest::SineClip(1.0, 440.0, 0.3f);
        first.SetClip(clip);
        second.SetClip(clip);
    }
    // The sources keep the clip alive after the caller let go of it.
    first.Play();
    second.Play();
    EXPECT_NEAR(audiotest::Peak(Render(0.1)), 0.6f, 0.01f);
}

// The copy takes clip, volume, pitch and loop but not the playing state, and it is live on the
// device too.
TEST_F(AudioSourceTest, CopyIsAStoppedSourceWithTheSameSettings) {
    AudioSource source(device);
    source.SetClip(audiotest::SineClip(1.0));
    source.SetVolume(0.4f);
    source.SetPitch(1.5f);
    source.SetLoop(true);
    source.Play();
    AudioSource copy(source);
    EXPECT_EQ(copy.clip(), source.clip());
    EXPECT_FLOAT_EQ(copy.volume(), 0.4f);
    EXPECT_FLOAT_EQ(copy.pitch(), 1.5f);
    EXPECT_TRUE(copy.loop());
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_TRUE(copy.IsLive());
    // The original is stopped first, so the level measured below comes from the copy alone.
    source.Stop();
    copy.Play();
    EXPECT_NEAR(audiotest::Rms(Render(0.1)), 0.4 * 0.5 / std::sqrt(2.0), 0.01);
}

// The move hands over the running playback, so the new source sounds without another Play.
TEST_F(AudioSourceTest, MovedSourceKeepsPlayingAndTheOldOneIsEmpty) {
    AudioSource source(device);
    source.SetClip(audiotest::SineClip(1.0));
    source.Play();
    AudioSource moved(std::move(source));
    EXPECT_TRUE(moved.isPlaying());
    EXPECT_GT(audiotest::Rms(Render(0.1)), 0.3);
    // A moved-from source is safe to call and does nothing.
    source.Play(); // NOLINT(bugprone-use-after-move)
    EXPECT_FALSE(source.isPlaying());
}

// Needs no device to be current, which is asserted first. Settings are kept without one, with a
// negative pitch still clamped to 0, and Play has no effect.
TEST(AudioSourceWithoutDeviceTest, KeepsSettingsAndPlaysNothing) {
    ASSERT_EQ(AudioDevice::Current(), nullptr);
    AudioSource source;
    source.SetClip(audiotest::SineClip(1.0));
    source.SetVolume(0.3f);
    source.SetPitch(-2.0f);
    source.Play();
    EXPECT_FALSE(source.IsLive());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 0.3f);
    EXPECT_FLOAT_EQ(source.pitch(), 0.0f);
}

// A source built without naming a device takes the current one, which opening the loopback has
// set.
TEST(AudioSourceCurrentDeviceTest, DefaultSourceBindsToTheCurrentDevice) {
    AudioDevice device;
    ASSERT_TRUE(device.OpenLoopback().IsOk());
    AudioSource source;
    EXPECT_TRUE(source.IsLive());
}

} // namespace
