/*
 * Writes WAV files through WavWriter, reads the bytes back from disk and checks them against the
 * 16-bit PCM layout. The fixture gives a test its own directory, the byte readers decode the
 * little-endian fields, and ExpectHeader ties the sizes in the header to a frame count. Files are
 * also read while the writer is still open, since the header has to be usable before Close.
 */
#include "engine/audio/WavWriter.h"
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "AudioTestSupport.h"

using engine::WavWriter;

namespace {

// Lowest byte first: 44 AC 00 00 in hex is 44100. The top byte is cast before its shift, because
// 128 or more moved up 24 bits does not fit a signed int. The caller makes sure that four bytes
// are there.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// The same two bytes read as two's complement: 01 80 in hex is 32769 unsigned and -32767 here.
std::int16_t S16(const std::vector<unsigned char>& b, std::size_t at) { return static_cast<std::int16_t>(U16(b, at)); }

// A file that cannot be opened gives an empty vector, which the size check in ExpectHeader then
// reports.
std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WavWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests of this fixture do not overwrite each other's
        // files.
        dir = std::filesystem::temp_directory_path() /
            ("wavwriter-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        path = (dir / "out.wav").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Checks the canonical 44-byte header against the format and frame count.
    void ExpectHeader(const std::vector<unsigned char>& b, int rate, int channels, std::uint32_t frames) {
        // This ends only the helper, not the test that called it, so a test that goes on to index
        // samples checks the size itself.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(U32(b, 16), 16u);
        EXPECT_EQ(U16(b, 20), 1u);
        EXPECT_EQ(U16(b, 22), channels);
        EXPECT_EQ(U32(b, 24), static_cast<std::uint32_t>(rate));
        EXPECT_EQ(U32(b, 28), static_cast<std::uint32_t>(rate * channels * 2));
        EXPECT_EQ(U16(b, 32), channels * 2);
        EXPECT_EQ(U16(b, 34), 16u);
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        EXPECT_EQ(U32(b, 40), frames * channels * 2);
        // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data. Three stereo
        // frames make 36 + 12 = 48.
        EXPECT_EQ(U32(b, 4), 36 + frames * channels * 2);
    }

    std::filesystem::path dir;
    std::string path;
};

TEST_F(WavWriterTest, HeaderAndSamplesOfAClosedFile) {
    WavWriter w;
    ASSERT_TRUE(w.Open(path, 48000, 2).IsOk());
    const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f, 0.25f}; // odd count: last dropped
    EXPECT_TRUE(w.Write(samples));
    EXPECT_EQ(w.framesWritten(), 3u);
    ASSERT_TRUE(w.Close().IsOk());
    const auto b = ReadAll(path);
    ExpectHeader(b, 48000, 2, 3);
    ASSERT_EQ(b.size(), 44u + 12u);
    // Samples scale by 32767 and round, so 0.5 becomes 16384 from 16383.5. Values beyond full
    // scale are clamped, and -1 gives -32767, not -32768.
    const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(S16(b, 44 + 2 * i), expected[i]) << i;
}

TEST_F(WavWriterTest, KilledRunLeavesAFileReadableUpToTheLastFlush) {
    auto w = std::make_unique<WavWriter>();
    ASSERT_TRUE(w->Open(path, 48000, 2).IsOk());
    // An opened file is already a valid, empty WAV.
    ExpectHeader(ReadAll(path), 48000, 2, 0);
    // One second of stereo, which must be at least FLUSH_SECONDS long for a flush to happen on the
    // way.
    const std::vector<std::int16_t> second(48000 * 2, 1000);
    EXPECT_TRUE(w->Write(second));
    // Without Close: the periodic flush has patched the header on the way.
    const auto b = ReadAll(path);
    const std::uint32_t dataBytes = U32(b, 40);
    EXPECT_GE(dataBytes, static_cast<std::uint32_t>(WavWriter::FLUSH_SECONDS * 48000 * 4));
    // The header may lag behind the samples on disk but must not promise more than the file holds.
    EXPECT_LE(44u + dataBytes, b.size());
    EXPECT_EQ(U32(b, 4), 36u + dataBytes);
    EXPECT_TRUE(w->Close().IsOk());
    ExpectHeader(ReadAll(path), 48000, 2, 48000);
}

TEST_F(WavWriterTest, FailuresAreReportedNotHidden) {
    WavWriter w;
    EXPECT_FALSE(w.Open((dir / "missing" / "out.wav").string(), 48000).IsOk());
    EXPECT_FALSE(w.isOpen());
    EXPECT_FALSE(w.Write(std::vector<float>{0.0f, 0.0f}));
    EXPECT_FALSE(w.Open(path, 0).IsOk());
    EXPECT_TRUE(w.Close().IsOk()); // closing nothing is fine
    // A full disk: the header cannot even be flushed.
    if (std::filesystem::exists("/dev/full")) {
        // On Linux this device opens normally and fails when data is written out, so Open has to
        // flush the header itself to notice.
        EXPECT_FALSE(w.Open("/dev/full", 48000).IsOk());
        EXPECT_FALSE(w.isOpen());
    }
}

TEST_F(WavWriterTest, ReopeningFinishesThePreviousFile) {
    WavWriter w;
    ASSERT_TRUE(w.Open(path, 22050, 1).IsOk());
    // Left unclosed on purpose: the next Open has to finish this file, 100 mono frames, before it
    // starts the other.
    w.Write(std::vector<std::int16_t>(100, 5));
    const std::string second = (dir / "second.wav").string();
    ASSERT_TRUE(w.Open(second, 48000, 2).IsOk());
    ExpectHeader(ReadAll(path), 22050, 1, 100);
    EXPECT_EQ(w.path(), second);
}

TEST_F(WavWriterTest, DeviceRecordsTheLoopbackMix) {
    engine::AudioDevice device;
    ASSERT_TRUE(device.OpenLoopback().IsOk());
    ASSERT_TRUE(device.StartRecording(path).IsOk());
    EXPECT_TRUE(device.IsRecording());
    engine::AudioSource source(device);
    source.SetClip(audiotest::SineClip(2.0, 440.0, 0.5f));
    source.Play();
    // Sixty steps of 1/60 s make 800 frames each, 48000 in all; the clip lasts 2 s and so plays
    // throughout.
    for (int i = 0; i < 60; ++i) device.RenderFrames(1.0 / 60.0);
    ASSERT_TRUE(device.StopRecording().IsOk());
    const auto b = ReadAll(path);
    ExpectHeader(b, 48000, 2, 48000);
    ASSERT_EQ(b.size(), 44u + 48000u * 4u);
    double sum = 0.0;
    for (std::size_t i = 44; i < b.size(); i += 2) sum += std::pow(S16(b, i) / 32768.0, 2);
    // A sine's RMS is its amplitude over the square root of 2, here about 0.354, averaged over
    // both channels.
    EXPECT_NEAR(std::sqrt(sum / (48000.0 * 2)), 0.5 / std::sqrt(2.0), 0.01);
}

} // namespace
