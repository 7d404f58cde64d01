/*
 * Drives the audio device through its loopback, where time moves on only as RenderFrames is
 * called, and checks how many sample frames come out. The call's return value, the device's
 * running total and the observer's count must agree. Other tests compare rendered samples between
 * sample types and between runs, and check what is left of a source once its device closes.
 * Opening the default device and refusing a recording are covered at the end.
 */
#include "engine/audio/AudioDevice.h"
#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "AudioTestSupport.h"

using engine::AudioDevice;
using engine::AudioSource;

namespace {

// One case: `frames` calls of `frameSeconds` each must add up to `expected` stereo frames at 48
// kHz.
struct FrameSequence {
    const char* label;
    double frameSeconds;
    int frames;
    std::int64_t expected;
};

class AudioDeviceRenderTest : public ::testing::TestWithParam<FrameSequence> {};

// A step rarely holds a whole number of samples, so the remainder must carry over to later calls.
// At 1/144 s the ideal is 333.33 frames, so a call may return 333 or 334, yet 432 calls must total
// exactly 144000.
TEST_P(AudioDeviceRenderTest, RendersExactlyTheSamplesForTheTimeGiven) {
    const FrameSequence seq = GetParam();
    AudioDevice device;
    ASSERT_TRUE(device.OpenLoopback().IsOk());
    std::int64_t observed = 0;
    // Blocks arrive as interleaved stereo, so two floats count as one frame.
    device.SetRenderObserver(
        [&observed](std::span<const float> block) { observed += static_cast<std::int64_t>(block.size() / 2); });
    std::int64_t total = 0;
    const double ideal = seq.frameSeconds * device.sampleRate();
    for (int i = 0; i < seq.frames; ++i) {
        const std::int64_t n = device.RenderFrames(seq.frameSeconds);
        // No frame is ever more than one sample off its ideal share.
        EXPECT_LE(std::abs(static_cast<double>(n) - ideal), 1.0) << "frame " << i;
        total += n;
    }
    EXPECT_EQ(total, seq.expected);
    EXPECT_EQ(device.renderedFrames(), seq.expected);
    EXPECT_EQ(observed, seq.expected);
}

// TinySteps asks for half a sample per call, so single calls return 0 or 1 and 96000 of them must
// still give 48000.
INSTANTIATE_TEST_SUITE_P(
    Sequences, AudioDeviceRenderTest,
    ::testing::Values(FrameSequence{"Sixty", 1.0 / 60.0, 60, 48000},
                      FrameSequence{"SixtyForTenMinutes", 1.0 / 60.0, 60 * 60 * 10, 48000 * 60 * 10},
                      FrameSequence{"Hz144", 1.0 / 144.0, 144 * 3, 48000 * 3},
                      FrameSequence{"Hz30", 1.0 / 30.0, 30, 48000}, FrameSequence{"LongerThanABlock", 0.1, 20, 96000},
                      FrameSequence{"TinySteps", 1.0 / 96000.0, 96000, 48000}),
    [](const ::testing::TestParamInfo<FrameSequence>& p) { return std::string(p.param.label); });

// Negative, NaN, infinite and zero times must return 0 and leave the running total alone. The
// total is checked before the huge finite time, because that one does render.
TEST(AudioDeviceTest, BadTimesRenderNothing) {
    AudioDevice device;
    ASSERT_TRUE(device.OpenLoopback().IsOk());
    EXPECT_EQ(device.RenderFrames(-1.0), 0);
    EXPECT_EQ(device.RenderFrames(std::nan("")), 0);
    EXPECT_EQ(device.RenderFrames(INFINITY), 0);
    EXPECT_EQ(device.RenderFrames(0.0), 0);
    EXPECT_EQ(device.renderedFrames(), 0);
    // A stalled clock renders at most the cap.
    EXPECT_EQ(device.RenderFrames(1e9), static_cast<std::int64_t>(AudioDevice::MAX_RENDER_SECONDS * 48000));
}

// The source is bound while the device is open and must survive its closing: it stops being live
// and playing, but can still be called.
TEST(AudioDeviceTest, ClosedDeviceRendersNothingAndItsSourcesGoInert) {
    AudioDevice device;
    ASSERT_TRUE(device.OpenLoopback().IsOk());
    EXPECT_EQ(AudioDevice::Current(), &device);
    AudioSource source(device);
    source.SetClip(audiotest::SineClip(1.0));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    device.Close();
    EXPECT_EQ(AudioDevice::Current(), nullptr);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.RenderFrames(1.0), 0);
    EXPECT_FALSE(source.IsLive());
    EXPECT_FALSE(source.isPlaying());
    // With the device closed these calls must do no harm, and the volume is still stored and read
    // back.
    source.Play();
    source.SetTime(0.5);
    source.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
}

// Plays one clip through a float device and a 16-bit device and compares what the observer saw,
// which is float in both runs. The tolerance of 2e-3 leaves room for rounding to 16 bits.
TEST(AudioDeviceTest, Int16OutputRendersTheSameMixAsFloat) {
    auto clip = audiotest::SineClip(0.2, 440.0, 0.5f);
    std::vector<float> mixes[2];
    const AudioDevice::SampleType types[2] = {AudioDevice::SampleType::Float32, AudioDevice::SampleType::Int16};
    for (int k = 0; k < 2; ++k) {
        AudioDevice device;
        AudioDevice::Settings settings;
        settings.sampleType = types[k];
        ASSERT_TRUE(device.OpenLoopback(settings).IsOk());
        audiotest::Capture capture;
        capture.Attach(device);
        AudioSource source(device);
        source.SetClip(clip);
        source.Play();
        device.RenderFrames(0.1);
        mixes[k] = capture.Left(0, capture.Frames());
    }
    ASSERT_EQ(mixes[0].size(), mixes[1].size());
    // Two silent runs would also match, so the level is checked first: a sine of amplitude 0.5 has
    // an RMS of 0.354.
    EXPECT_NEAR(audiotest::Rms(mixes[0]), 0.5 / std::sqrt(2.0), 0.01);
    for (std::size_t i = 0; i < mixes[0].size(); ++i) ASSERT_NEAR(mixes[0][i], mixes[1][i], 2e-3) << i;
}

// The comparison is exact, without tolerance. Play comes after three frames and the 0.3 s clip
// lasts about 0.23 s at pitch 1.3, so the half second covers silence, start, resampling and end.
TEST(AudioDeviceTest, SameInputRendersTheSameSamples) {
    auto clip = audiotest::SineClip(0.3, 523.0);
    std::vector<float> runs[2];
    for (auto& run : runs) {
        AudioDevice device;
        ASSERT_TRUE(device.OpenLoopback().IsOk());
        audiotest::Capture capture;
        capture.Attach(device);
        AudioSource source(device);
        source.SetClip(clip);
        source.SetPitch(1.3f);
        for (int i = 0; i < 30; ++i) {
            if (i == 3) source.Play();
            device.RenderFrames(1.0 / 60.0);
        }
        run = capture.interleaved;
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// Passes on machines with or without a usable output: a fallback to the loopback must log exactly
// one line, a real device none.
TEST(AudioDeviceTest, DefaultDeviceOpensOrFallsBackWithOneLine) {
    std::vector<std::string> lines;
    engine::Log::Listener listener(
        [&lines](const std::string& message, const std::string&, engine::LogType) { lines.push_back(message); });
    // Added before the opening so that its message is caught, and removed right after so that
    // later messages don't change the count.
    engine::Log::AddListener(listener);
    AudioDevice device;
    const auto opened = device.OpenDefault();
    engine::Log::RemoveListener(listener);
    ASSERT_TRUE(opened.IsOk()) << opened.Error();
    EXPECT_TRUE(device.IsOpen());
    if (device.kind() == AudioDevice::Kind::Loopback) {
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(lines[0].rfind("[AudioDevice] ", 0), 0u) << lines[0];
        EXPECT_GT(device.RenderFrames(0.5), 0);
    } else {
        EXPECT_TRUE(lines.empty());
        // On a device that isn't the loopback, RenderFrames must render nothing.
        EXPECT_EQ(device.RenderFrames(0.5), 0);
    }
}

// Refused twice for different reasons: first no device is open, then the loopback is open but the
// file's directory doesn't exist.
TEST(AudioDeviceTest, RecordingNeedsTheLoopbackAndAWritablePath) {
    AudioDevice device;
    EXPECT_FALSE(device.StartRecording("unused.wav").IsOk());
    ASSERT_TRUE(device.OpenLoopback().IsOk());
    const auto r = device.StartRecording("/nonexistent-dir/x/out.wav");
    EXPECT_FALSE(r.IsOk());
    EXPECT_FALSE(device.IsRecording());
}

} // namespace
