#include "app/GameClips.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <gtest/gtest.h>
#include "engine/audio/AudioTestSupport.h"

using engine::AudioClip;

namespace {

class GameClipsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (auto& clip : GameClips::MakeAll()) clips()[clip->name] = clip;
    }
    static void TearDownTestSuite() { clips().clear(); }
    static std::map<std::string, std::shared_ptr<AudioClip>>& clips() {
        static std::map<std::string, std::shared_ptr<AudioClip>> c;
        return c;
    }
    static std::span<const float> Samples(const std::string& name) { return clips().at(name)->floatSamples(); }
    // Samples between two times, seconds.
    static std::span<const float> Window(const std::string& name, double from, double to) {
        const auto s = Samples(name);
        const auto a = std::min(s.size(), static_cast<std::size_t>(from * 48000));
        const auto b = std::min(s.size(), static_cast<std::size_t>(to * 48000));
        return s.subspan(a, b - a);
    }
    static double Centroid(const std::string& name) { return audiotest::SpectralCentroid(Samples(name), 48000); }
    // Seconds from the start to the loudest 10 ms.
    static double LoudestAt(const std::string& name) {
        const auto s = Samples(name);
        double best = 0, at = 0;
        for (std::size_t i = 0; i + 480 <= s.size(); i += 240)
            if (const double r = audiotest::Rms(s.subspan(i, 480)); r > best) best = r, at = i / 48000.0;
        return at;
    }
    // Share of the spectrum's power in its strongest 0.2 % of bins: near 1 for
    // a few ringing tones, small for noise.
    static double TonalShare(const std::string& name) {
        std::size_t size = 0;
        std::vector<double> power = audiotest::Spectrum(Samples(name), size);
        for (double& m : power) m *= m;
        double total = 0;
        for (double p : power) total += p;
        std::sort(power.begin(), power.end(), std::greater<>());
        double top = 0;
        for (std::size_t k = 0; k < power.size() / 500; ++k) top += power[k];
        return total > 0 ? top / total : 0;
    }
};

TEST_F(GameClipsTest, EverySoundTheGamePlaysIsThereUnderItsName) {
    const std::set<std::string> expected = {"KnifeSlicingFinish",
                                            "KnifeSwing",
                                            "Pok",
                                            "HitMetal",
                                            "SplashShort",
                                            "ToolBaloon",
                                            "Coin",
                                            "Pop",
                                            "Toure",
                                            "Doong",
                                            "Panpare",
                                            "Count"};
    EXPECT_EQ(std::set<std::string>(GameClips::Names().begin(), GameClips::Names().end()), expected);
    EXPECT_EQ(clips().size(), expected.size());
    EXPECT_THROW(GameClips::Params("pok"), std::out_of_range);
}

TEST_F(GameClipsTest, EveryClipIsShortAudibleNormalisedAndClickFree) {
    const float peak = std::pow(10.0f, GameClips::PEAK_DB / 20.0f);
    for (const auto& [name, clip] : clips()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(clip->sampleRate(), 48000);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), 0.05);
        EXPECT_LE(clip->length(), 2.0);
        const auto s = clip->floatSamples();
        EXPECT_NEAR(audiotest::Peak(s), peak, 1e-3f);
        EXPECT_GT(audiotest::Rms(s), 0.056 * peak) << "a clip is more than a click";
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_EQ(s.back(), 0.0f);
        EXPECT_LT(audiotest::Peak(s.subspan(0, 10)), 0.1f);
        EXPECT_LT(audiotest::Peak(s.subspan(s.size() - 10)), 0.1f);
        // Sound throughout: no dead stretch before the closing fall.
        const std::size_t step = 4800;
        for (std::size_t at = 0; at + step <= s.size() * 8 / 10; at += step)
            EXPECT_GT(audiotest::Peak(s.subspan(at, step)), 1e-3f) << "silent at " << at / 48000.0 << " s";
    }
}

TEST_F(GameClipsTest, SameTableGivesTheSameSamples) {
    for (const std::string& name : GameClips::Names()) {
        const auto again = engine::ClipSynth::Render(GameClips::Params(name));
        const auto s = Samples(name);
        EXPECT_TRUE(std::equal(s.begin(), s.end(), again.begin(), again.end())) << name;
    }
}

TEST_F(GameClipsTest, ClipsSoundLikeTheirNames) {
    // A struck metal plate is bright, the failure tone is low.
    EXPECT_GT(Centroid("HitMetal"), 1500.0);
    EXPECT_LT(Centroid("Doong"), 400.0);
    EXPECT_GT(Centroid("HitMetal"), 4.0 * Centroid("Doong"));
    // The metal rings on; the wooden pok is over at once.
    EXPECT_GT(clips().at("HitMetal")->length(), 0.5);
    EXPECT_LT(clips().at("Pok")->length(), 0.15);
    // The swing's band sweeps upward.
    EXPECT_GT(audiotest::SpectralCentroid(Window("KnifeSwing", 0.12, 0.25), 48000),
              1.3 * audiotest::SpectralCentroid(Window("KnifeSwing", 0.0, 0.08), 48000));
    // Coin: two notes, B5 then E6.
    EXPECT_NEAR(audiotest::DominantFrequency(Window("Coin", 0.005, 0.075), 48000), 988.0, 25.0);
    EXPECT_NEAR(audiotest::DominantFrequency(Window("Coin", 0.12, 0.4), 48000), 1318.5, 10.0);
    // Count: one steady beep.
    EXPECT_NEAR(audiotest::DominantFrequency(Samples("Count"), 48000), 880.0, 10.0);
    // Toure rises note by note.
    const double first = audiotest::DominantFrequency(Window("Toure", 0.01, 0.08), 48000);
    const double last = audiotest::DominantFrequency(Window("Toure", 0.3, 0.6), 48000);
    EXPECT_GT(last, 1.8 * first);
    // Pop rises too.
    EXPECT_GT(audiotest::DominantFrequency(Window("Pop", 0.035, 0.07), 48000),
              audiotest::DominantFrequency(Window("Pop", 0.0, 0.02), 48000));
    // The balloon's crack comes first and is loudest at once.
    EXPECT_GT(audiotest::Peak(Window("ToolBaloon", 0.0, 0.01)), 0.9f * std::pow(10.0f, GameClips::PEAK_DB / 20.0f));
    // The fanfare ends on a long chord.
    EXPECT_GT(clips().at("Panpare")->length(), 1.0);
    EXPECT_GT(audiotest::Rms(Window("Panpare", 0.5, 1.0)), 0.1);
}

TEST_F(GameClipsTest, TheThreeSoundsOfAThrowAreToldApartByPitchEnvelopeAndTimbre) {
    // Pitch: the knife that appears rings high, the swing sits in the middle, the splash is low.
    EXPECT_GT(Centroid("KnifeSlicingFinish"), 2500.0);
    EXPECT_GT(Centroid("KnifeSlicingFinish"), 2.0 * Centroid("KnifeSwing"));
    EXPECT_GT(Centroid("KnifeSwing"), 2.0 * Centroid("SplashShort"));
    EXPECT_LT(Centroid("SplashShort"), 500.0);
    // Envelope: the swing swells, the other two strike at once; the ring
    // lasts, the splash is over in a moment.
    EXPECT_GT(LoudestAt("KnifeSwing"), 0.06);
    EXPECT_LT(LoudestAt("KnifeSlicingFinish"), 0.05);
    EXPECT_LT(LoudestAt("SplashShort"), 0.03);
    EXPECT_GT(audiotest::Rms(Window("KnifeSlicingFinish", 0.3, 0.4)), 0.01) << "above -40 dBFS";
    EXPECT_LT(clips().at("SplashShort")->length(), 0.2);
    EXPECT_GT(clips().at("KnifeSlicingFinish")->length(), 2.5 * clips().at("SplashShort")->length());
    // Timbre: the ring is a handful of tones, the swing is air.
    EXPECT_GT(TonalShare("KnifeSlicingFinish"), 0.9);
    EXPECT_LT(TonalShare("KnifeSwing"), 0.4);
}

TEST_F(GameClipsTest, NoTwoClipsAreAlike) {
    std::vector<std::pair<std::string, double>> centroids;
    for (const auto& [name, clip] : clips()) centroids.emplace_back(name, Centroid(name));
    for (std::size_t i = 0; i < centroids.size(); ++i)
        for (std::size_t j = i + 1; j < centroids.size(); ++j) {
            const auto& a = clips().at(centroids[i].first);
            const auto& b = clips().at(centroids[j].first);
            const bool lengthDiffers = std::abs(a->length() - b->length()) > 0.02;
            const bool colourDiffers = std::abs(centroids[i].second - centroids[j].second) >
                0.1 * std::max(centroids[i].second, centroids[j].second);
            EXPECT_TRUE(lengthDiffers || colourDiffers) << centroids[i].first << " vs " << centroids[j].first;
        }
}

} // namespace
