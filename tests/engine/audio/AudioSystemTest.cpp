/*
 * Checks the audio system as part of the world's frame loop: once opened, each world frame makes
 * its device render that frame's time. Headless mode uses the loopback, so frame counts and the
 * size of a recorded file can be predicted exactly. The remaining tests cover a recording that
 * can't be written, the windowed mode, and a system destroyed without being closed.
 */
#include "engine/audio/AudioSystem.h"
#include <filesystem>
#include <unistd.h>
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "support/AudioHarness.h"
#include "support/WorldFixture.h"

using engine::AudioDevice;
using engine::AudioSource;
using engine::AudioSystem;

namespace {

class AudioSystemTest : public WorldFixture {
protected:
    // The process id keeps test runs at the same time from sharing a file. Only the path is built
    // here; no file is created.
    std::filesystem::path TempWav(const std::string& stem) const {
        return std::filesystem::temp_directory_path() /
            ("knifeline-" + std::to_string(::getpid()) + "-" + stem + ".wav");
    }
};

TEST_F(AudioSystemTest, HeadlessRendersExactlyEachFramesRealDelta) {
    AudioSystem audio;
    ASSERT_TRUE(audio.Open(AudioSystem::Mode::Headless));
    EXPECT_TRUE(audio.device().IsLoopback());
    EXPECT_EQ(AudioDevice::Current(), &audio.device());
    Frames(1);
    EXPECT_EQ(audio.device().renderedFrames(), 800) << "1/60 s at 48 kHz";
    Frames(59);
    EXPECT_EQ(audio.device().renderedFrames(), 48000);
}

TEST_F(AudioSystemTest, ASourceStartedDuringAFrameIsHeardInThatFramesMix) {
    AudioHarness harness;
    ASSERT_TRUE(harness.Open());
    AudioSource source;
    source.SetClip(AudioHarness::Sine("Tone"));
    Frames(2);
    EXPECT_LT(harness.PeakFrom(0), 1e-4f);
    // Marks the end of the silent part, so the peak below covers just the one frame after Play.
    const std::size_t from = harness.Frames();
    source.Play();
    Frames(1);
    EXPECT_GT(harness.PeakFrom(from), 0.3f);
    harness.Close();
}

TEST_F(AudioSystemTest, RecordsTheMixToAWavFileUntilClosed) {
    const auto path = TempWav("record");
    {
        AudioSystem audio;
        ASSERT_TRUE(audio.Open(AudioSystem::Mode::Headless, path.string()));
        EXPECT_TRUE(audio.device().IsRecording());
        Frames(30);
        ASSERT_TRUE(audio.Close());
        EXPECT_FALSE(audio.IsOpen());
        // Frames run after Close must add nothing to the file, which the size check below would
        // show.
        Frames(30);
    }
    // 44-byte header, then half a second of 16-bit stereo.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 24000u * 4u);
    std::filesystem::remove(path);
}

TEST_F(AudioSystemTest, AnUnwritableRecordingFailsButLeavesTheDeviceOpen) {
    AudioSystem audio;
    // The path's parent directory was not created, so the file can't be opened. Open then reports
    // an error, yet the device stays usable without a recording.
    const auto result = audio.Open(AudioSystem::Mode::Headless, (TempWav("missing-dir") / "x.wav").string());
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.Error().empty());
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_FALSE(audio.device().IsRecording());
}

// Which kind of device is opened isn't checked, only that one is open and that frames run with it.
TEST_F(AudioSystemTest, WindowedOpensSomeDevice) {
    AudioSystem audio;
    ASSERT_TRUE(audio.Open(AudioSystem::Mode::Windowed));
    EXPECT_TRUE(audio.IsOpen());
    Frames(2);
}

TEST_F(AudioSystemTest, ADestroyedSystemLeavesTheWorldAndClosesItsDevice) {
    {
        // Not closed by hand: leaving the scope must both close the device and take the system out
        // of the world.
        AudioSystem audio;
        ASSERT_TRUE(audio.Open(AudioSystem::Mode::Headless));
    }
    EXPECT_EQ(AudioDevice::Current(), nullptr);
    Frames(3); // would call into the dead system if it were still registered
}

} // namespace
