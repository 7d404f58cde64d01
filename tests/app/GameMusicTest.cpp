// The background music loop: its length, its level under the effects, a bed
// that never falls silent, and a seam that does not click.
#include "app/GameMusic.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include "app/GameClips.h"
#include "engine/audio/AudioTestSupport.h"

namespace {

class GameMusicTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { clip() = GameMusic::Make(); }
    static void TearDownTestSuite() { clip().reset(); }
    static std::shared_ptr<engine::AudioClip>& clip() {
        static std::shared_ptr<engine::AudioClip> c;
        return c;
    }
    static std::span<const float> Samples() { return clip()->floatSamples(); }
};

} // namespace

TEST_F(GameMusicTest, IsAFewBarsLongAndLoopsFromItsLastSampleIntoItsFirst) {
    EXPECT_EQ(clip()->name, GameMusic::NAME);
    EXPECT_EQ(clip()->sampleRate(), 48000);
    EXPECT_NEAR(clip()->length(), GameMusic::LoopSeconds(), 1.0 / 48000);
    EXPECT_NEAR(GameMusic::LoopSeconds(), 8.0, 1e-6);
    // Across the seam the wave moves no more than it does from sample to sample elsewhere.
    const auto s = Samples();
    float steepest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), steepest);
    EXPECT_GT(std::abs(s.front()) + std::abs(s.back()), 1e-4f) << "no fade to silence at the ends";
}

TEST_F(GameMusicTest, SitsWellUnderTheEffectsAndNeverFallsSilent) {
    const auto s = Samples();
    EXPECT_NEAR(audiotest::Peak(s), std::pow(10.0f, GameMusic::PEAK_DB / 20.0f), 1e-3f);
    EXPECT_LE(GameMusic::PEAK_DB, GameClips::PEAK_DB - 10.0f);
    // Music and the two loudest effects at once still leave headroom.
    EXPECT_LT(std::pow(10.0f, GameMusic::PEAK_DB / 20.0f) + 2 * std::pow(10.0f, GameClips::PEAK_DB / 20.0f), 1.0f);
    // Every 10 ms of the loop is above -50 dBFS: the pad fills the gaps between the notes.
    const std::size_t window = 480;
    double quietest = 1;
    for (std::size_t at = 0; at + window <= s.size(); at += window)
        quietest = std::min(quietest, audiotest::Rms(s.subspan(at, window)));
    EXPECT_GT(quietest, std::pow(10.0, -50.0 / 20.0));
}

TEST_F(GameMusicTest, PlaysItsChordsBarByBar) {
    // The bass walks C, A, F, G: each bar's first beat is lowest on its root.
    const double roots[] = {130.8, 110.0, 87.3, 98.0};
    const double bar = GameMusic::LoopSeconds() / GameMusic::BARS;
    const auto s = Samples();
    for (int i = 0; i < GameMusic::BARS; ++i) {
        SCOPED_TRACE(i);
        const auto from = static_cast<std::size_t>((i * bar + 0.02) * 48000);
        // A low-passed look: the strongest bin below 200 Hz over the first beat.
        std::size_t size = 0;
        const auto mag = audiotest::Spectrum(s.subspan(from, 24000), size);
        std::size_t best = 1;
        for (std::size_t k = 1; k < mag.size() && k * 48000.0 / size < 200.0; ++k)
            if (mag[k] > mag[best]) best = k;
        EXPECT_NEAR(best * 48000.0 / size, roots[i], 4.0);
    }
    EXPECT_EQ(engine::ClipSynth::Render(GameMusic::Params()).size(), s.size()) << "the same loop each time";
}

// The loop as it was first rendered (every 97th sample and the level of each
// 10 ms): what is heard stays the same while the synthesis gets faster.
TEST_F(GameMusicTest, SoundsAsItWasFirstRendered) {
    std::ifstream in(std::string(KNIFELINE_SOURCE_DIR) + "/tests/app/data/music-loop-reference.txt");
    ASSERT_TRUE(in) << "the reference file";
    std::string line;
    while (in.peek() == '#') std::getline(in, line);
    std::size_t count = 0, stride = 0;
    in >> count >> stride;
    const auto s = Samples();
    ASSERT_EQ(s.size(), count);
    ASSERT_GT(stride, 0u);
    double worst = 0;
    for (std::size_t i = 0; i < count; i += stride) {
        float want = 0;
        ASSERT_TRUE(in >> want) << i;
        worst = std::max(worst, static_cast<double>(std::abs(s[i] - want)));
    }
    EXPECT_LT(worst, 1e-4) << "samples";
    const std::size_t window = 480;
    double worstLevel = 0;
    for (std::size_t at = 0; at + window <= count; at += window) {
        double want = 0;
        ASSERT_TRUE(in >> want) << at;
        worstLevel = std::max(worstLevel, std::abs(audiotest::Rms(s.subspan(at, window)) - want));
    }
    EXPECT_LT(worstLevel, 1e-5) << "levels";
    EXPECT_FALSE(in >> line) << "the whole reference was read";
}
