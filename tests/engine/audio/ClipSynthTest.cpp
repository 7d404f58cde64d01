/*
 * Renders small clips and measures what comes out: peak, length, spectrum and single samples. A
 * test fills in a layer, usually wraps it in parameters with OneLayer, and passes them to Render
 * for bare samples or to Make for a named clip. Because the output is scaled to a peak level, the
 * tests compare ratios, frequencies or samples divided by their own peak, not raw amplitudes. The
 * last test rebuilds the signal in double precision from its formulas and bounds the largest
 * difference.
 */
#include "engine/audio/ClipSynth.h"
#include <cmath>
#include <vector>
#include <gtest/gtest.h>
#include "AudioTestSupport.h"

using engine::ClipSynth;

namespace {

// Wraps one layer in parameters that otherwise keep their defaults, fades and peak level included;
// a test that needs those off changes the result before rendering. The seed matters only to tests
// that compare noise.
ClipSynth::Params OneLayer(ClipSynth::Layer layer, std::uint32_t seed = 1) {
    ClipSynth::Params p;
    p.name = "Test";
    p.layers = {std::move(layer)};
    p.seed = seed;
    return p;
}

// Noise held at full level for 0.3 s between two ramps of 10 ms, so that the filter, not the
// envelope, shapes the spectrum.
ClipSynth::Layer Noise(ClipSynth::Filter filter, float cutoff) {
    ClipSynth::Layer l;
    l.wave = ClipSynth::Wave::Noise;
    l.filter = filter;
    l.cutoff = cutoff;
    l.envelope = {0.01f, 0.0f, 1.0f, 0.3f, 0.01f};
    return l;
}

TEST(ClipSynthEnvelopeTest, RisesFallsHoldsAndReleases) {
    // The third value is a level, the others are times. The stages meet at 0.1, 0.3 and 0.6 s and
    // end at 1.0 s, so 0.05 s is halfway up the rise and 0.45 s lies in the hold.
    const ClipSynth::Envelope env{0.1f, 0.2f, 0.5f, 0.3f, 0.4f};
    EXPECT_FLOAT_EQ(env.Duration(), 1.0f);
    const struct {
        float t;
        float level;
    } cases[] = {{-0.1f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.3f, 0.5f},
                 {0.45f, 0.5f}, {0.6f, 0.5f}, {1.0f, 0.0f},  {2.0f, 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(env.At(c.t), c.level, 1e-5f) << "t " << c.t;
    // Falls are monotone.
    for (float t = 0.1f; t < 0.3f; t += 0.01f) EXPECT_GE(env.At(t), env.At(t + 0.01f));
    for (float t = 0.6f; t < 1.0f; t += 0.01f) EXPECT_GE(env.At(t), env.At(t + 0.01f));
    // Zero-length and negative stages are skipped, never divided by.
    const ClipSynth::Envelope instant{0.0f, -1.0f, 0.7f, 0.2f, 0.0f};
    // The negative fall counts as zero and is not subtracted: the sum is the 0.2 s hold, not -0.8
    // s.
    EXPECT_FLOAT_EQ(instant.Duration(), 0.2f);
    EXPECT_FLOAT_EQ(instant.At(0.1f), 0.7f);
}

TEST(ClipSynthTest, NormalisedToThePeakWithSilentEnds) {
    ClipSynth::Layer tone;
    tone.wave = ClipSynth::Wave::Square;
    tone.frequency = 300.0f;
    tone.envelope = {0.0f, 0.0f, 1.0f, 0.5f, 0.0f}; // abrupt on purpose: the fades must catch it
    // A gain of 5 would overshoot full scale by far, so the peaks below hold only if the level is
    // normalised after the gain.
    tone.gain = 5.0f;
    for (float peakDb : {-1.0f, -6.0f, 0.0f}) {
        ClipSynth::Params p = OneLayer(tone);
        p.peakDb = peakDb;
        const auto s = ClipSynth::Render(p);
        ASSERT_EQ(s.size(), 24000u);
        // Decibels to amplitude: -6 dB is 10^(-6/20), about 0.501, and 0 dB is exactly 1.
        EXPECT_NEAR(audiotest::Peak(s), std::pow(10.0f, peakDb / 20.0f), 1e-4f);
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_EQ(s.back(), 0.0f);
        // Within the first and last 0.2 ms the level stays low: no click.
        for (std::size_t i = 0; i < 10; ++i) {
            EXPECT_LT(std::abs(s[i]), 0.05f);
            EXPECT_LT(std::abs(s[s.size() - 1 - i]), 0.05f);
        }
    }
}

TEST(ClipSynthTest, SameParametersGiveTheSameSamplesAndTheSeedChangesTheNoise) {
    const auto a = ClipSynth::Render(OneLayer(Noise(ClipSynth::Filter::BandPass, 2000.0f), 5));
    const auto b = ClipSynth::Render(OneLayer(Noise(ClipSynth::Filter::BandPass, 2000.0f), 5));
    const auto c = ClipSynth::Render(OneLayer(Noise(ClipSynth::Filter::BandPass, 2000.0f), 6));
    // Equal to the last bit, which also shows that no noise state carries over from one render to
    // the next.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(ClipSynthTest, FiltersShapeTheNoise) {
    const auto low = ClipSynth::Render(OneLayer(Noise(ClipSynth::Filter::LowPass, 500.0f)));
    const auto band = ClipSynth::Render(OneLayer(Noise(ClipSynth::Filter::BandPass, 3000.0f)));
    const auto high = ClipSynth::Render(OneLayer(Noise(ClipSynth::Filter::HighPass, 8000.0f)));
    const double cLow = audiotest::SpectralCentroid(low, 48000);
    const double cBand = audiotest::SpectralCentroid(band, 48000);
    const double cHigh = audiotest::SpectralCentroid(high, 48000);
    // The accepted ranges do not overlap, so together they also prove the order low, band, high.
    // They are wide because a filter's slope leaves some energy beyond its cutoff.
    EXPECT_LT(cLow, 1200.0);
    EXPECT_GT(cBand, 2000.0);
    EXPECT_LT(cBand, 6000.0);
    EXPECT_GT(cHigh, 10000.0);
}

TEST(ClipSynthTest, WavesAndSweepsPlayTheirFrequency) {
    const struct {
        ClipSynth::Wave wave;
        float frequency;
    } cases[] = {{ClipSynth::Wave::Sine, 440.0f},
                 {ClipSynth::Wave::Square, 330.0f},
                 {ClipSynth::Wave::Triangle, 550.0f},
                 {ClipSynth::Wave::Saw, 220.0f}};
    for (const auto& c : cases) {
        ClipSynth::Layer l;
        l.wave = c.wave;
        l.frequency = c.frequency;
        l.envelope = {0.01f, 0.0f, 1.0f, 0.3f, 0.01f};
        const auto s = ClipSynth::Render(OneLayer(l));
        // A clip of 0.32 s can tell apart tones about 3 Hz from each other, so 8 Hz leaves some
        // room.
        EXPECT_NEAR(audiotest::DominantFrequency(s, 48000), c.frequency, 8.0) << static_cast<int>(c.wave);
    }
    ClipSynth::Layer sweep;
    sweep.frequency = 300.0f;
    sweep.frequencyEnd = 1200.0f;
    sweep.sweepTime = 0.2f;
    sweep.envelope = {0.01f, 0.0f, 1.0f, 0.5f, 0.01f};
    const auto s = ClipSynth::Render(OneLayer(sweep));
    // The first 1500 samples are 31 ms of a glide over two octaves: the pitch climbs from 300 Hz
    // to 300 * 4^(0.031 / 0.2), about 373 Hz, and is near 334 Hz midway.
    EXPECT_NEAR(audiotest::DominantFrequency(std::span(s).subspan(0, 1500), 48000), 330.0, 40.0);
    // Sample 14400 is at 0.3 s, after the sweep has ended at 0.2 s, and the window closes at 0.47
    // s, before the release.
    EXPECT_NEAR(audiotest::DominantFrequency(std::span(s).subspan(14400, 8192), 48000), 1200.0, 10.0);
}

TEST(ClipSynthTest, PartialsAndFmAddOvertones) {
    ClipSynth::Layer partials;
    partials.frequency = 400.0f;
    partials.partials = {{1.0f, 1.0f}, {2.76f, 0.8f}};
    partials.envelope = {0.01f, 0.0f, 1.0f, 0.3f, 0.01f};
    const auto p = ClipSynth::Render(OneLayer(partials));
    std::size_t n = 0;
    const auto mag = audiotest::Spectrum(p, n);
    const auto bin = [&](double hz) {
        // Adding 0.5 before the cast rounds to the nearest bin: with n = 16384, 400 Hz falls at
        // 136.53 and reads bin 137.
        return mag[static_cast<std::size_t>(hz * static_cast<double>(n) / 48000.0 + 0.5)];
    };
    EXPECT_GT(bin(1104.0), 0.5 * bin(400.0));
    // Neither ratio lands on 800 Hz, so energy there would mean the sines are distorted. The other
    // partial is at 2.76 * 400 = 1104 Hz.
    EXPECT_LT(bin(800.0), 0.01 * bin(400.0));

    ClipSynth::Layer fm;
    fm.frequency = 400.0f;
    fm.fmRatio = 1.0f;
    fm.fmIndex = 3.0f;
    fm.envelope = partials.envelope;
    ClipSynth::Layer plain = fm;
    // With an index of zero the modulator adds nothing to the phase, which leaves the bare carrier
    // to compare with.
    plain.fmIndex = 0.0f;
    EXPECT_GT(audiotest::SpectralCentroid(ClipSynth::Render(OneLayer(fm)), 48000),
              1.5 * audiotest::SpectralCentroid(ClipSynth::Render(OneLayer(plain)), 48000));
}

TEST(ClipSynthTest, LayersStartAtTheirDelayAndTheClipLastsToTheLastOne) {
    ClipSynth::Params p;
    ClipSynth::Layer a;
    a.envelope = {0.005f, 0.1f};
    ClipSynth::Layer b = a;
    b.delay = 0.5f;
    p.layers = {a, b};
    p.name = "Two";
    const auto clip = ClipSynth::Make(p);
    EXPECT_EQ(clip->name, "Two");
    // The second layer starts at 0.5 s and lasts 0.005 + 0.1 s.
    EXPECT_NEAR(clip->length(), 0.605, 1e-3);
    const auto s = clip->floatSamples();
    // From 0.2 to 0.45 s neither layer sounds: the first is over at 0.105 s and the second has yet
    // to start. The silence must be exact.
    EXPECT_EQ(audiotest::Peak(s.subspan(static_cast<std::size_t>(0.2 * 48000), static_cast<std::size_t>(0.25 * 48000))),
              0.0f);
    EXPECT_GT(audiotest::Peak(s.subspan(static_cast<std::size_t>(0.5 * 48000))), 0.5f);
}

TEST(ClipSynthTest, ALoopHasItsExactLengthAndWrapsTailsOntoItsStart) {
    // A steady tone from 0.2 s to 1.3 s in a loop of 1 s: its last 0.3 s
    // sound again from the loop's start, alone before 0.2 s and over the
    // tone's own start after it.
    ClipSynth::Layer tone;
    tone.frequency = 500.0f;
    tone.envelope = {0.0f, 0.0f, 1.0f, 1.1f, 0.0f};
    tone.delay = 0.2f;
    ClipSynth::Params open = OneLayer(tone);
    // Fades would shape the open clip's ends, and the folded sum below would then no longer match
    // the loop.
    open.fadeIn = open.fadeOut = 0.0f;
    ClipSynth::Params loop = open;
    loop.loopLength = 1.0f;
    const auto straight = ClipSynth::Render(open);
    const auto wrapped = ClipSynth::Render(loop);
    ASSERT_NEAR(static_cast<double>(straight.size()), 62400.0, 1.0);
    ASSERT_EQ(wrapped.size(), 48000u);
    std::vector<float> folded(48000, 0.0f);
    // Wraps the open clip by hand: sample 60000, at 1.25 s, is added to sample 12000, at 0.25 s.
    for (std::size_t i = 0; i < straight.size(); ++i) folded[i % 48000] += straight[i];
    // The two renders were each normalised to their own peak, so the folded sum has to be brought
    // to the loop's level first.
    const float scale = audiotest::Peak(wrapped) / audiotest::Peak(folded);
    for (std::size_t i = 0; i < 48000; i += 997) EXPECT_NEAR(wrapped[i], folded[i] * scale, 1e-5f) << i;
    EXPECT_GT(audiotest::Peak(std::span<const float>(wrapped).subspan(0, 9000)), 0.3f) << "the wrapped tail";
    // No fade at the seam: the loop runs on at full level through its last samples.
    EXPECT_GT(audiotest::Peak(std::span<const float>(wrapped).subspan(47950)), 0.3f);
    // Shorter content is padded with silence up to the loop length, then normalised.
    loop.loopLength = 2.0f;
    loop.peakDb = -12.0f;
    const auto padded = ClipSynth::Render(loop);
    ASSERT_EQ(padded.size(), 96000u);
    EXPECT_NEAR(audiotest::Peak(padded), std::pow(10.0f, -12.0f / 20.0f), 1e-4f);
    // The tone ends at 1.3 s, sample 62400, so nothing may sound from 70000 on.
    EXPECT_EQ(audiotest::Peak(std::span<const float>(padded).subspan(70000)), 0.0f);
}

TEST(ClipSynthTest, NothingToPlayGivesAnEmptyClip) {
    ClipSynth::Params p;
    EXPECT_TRUE(ClipSynth::Render(p).empty());
    ClipSynth::Layer silent;
    silent.envelope = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    p.layers = {silent};
    // Make still returns a clip to dereference, not null, even when the layer lasts no time.
    const auto clip = ClipSynth::Make(p);
    EXPECT_EQ(clip->frameCount(), 0u);
}

} // namespace

// The synthesis against the textbook formulas, sample by sample: a pitch
// gliding exponentially, the sum of decaying partials (steady and gliding),
// an FM carrier, and tones under envelopes that rise, fall, hold and release.
TEST(ClipSynthTest, SinesGlidesPartialsFmAndEnvelopesFollowTheirFormulas) {
    constexpr int RATE = 48000;
    constexpr double TWO_PI = 2.0 * 3.14159265358979323846;
    struct Case {
        const char* name;
        ClipSynth::Layer layer;
    };
    std::vector<Case> cases(6);
    cases[0].name = "glide";
    cases[0].layer.frequency = 200.0f;
    cases[0].layer.frequencyEnd = 1600.0f;
    cases[0].layer.sweepTime = 0.2f;
    cases[1].name = "partials";
    cases[1].layer.frequency = 300.0f;
    cases[1].layer.partials = {{1.0f, 1.0f, 0.0f}, {2.76f, 0.5f, 8.0f}, {5.4f, 0.25f, 20.0f}};
    cases[2].name = "gliding partials";
    cases[2].layer = cases[1].layer;
    cases[2].layer.frequencyEnd = 150.0f;
    cases[2].layer.sweepTime = 0.1f;
    cases[3].name = "fm";
    cases[3].layer.frequency = 500.0f;
    cases[3].layer.fmRatio = 1.4f;
    cases[3].layer.fmIndex = 3.0f;
    // The first four cases hold a constant level, so an error there comes from the oscillator and
    // not from the envelope.
    for (std::size_t k = 0; k < 4; ++k) cases[k].layer.envelope = {0.0f, 0.0f, 1.0f, 0.3f, 0.0f};
    cases[4].name = "envelope";
    cases[4].layer.frequency = 440.0f;
    cases[4].layer.envelope = {0.01f, 0.05f, 0.6f, 0.1f, 0.08f};
    // A struck bell: a rise of one millisecond, then a fall to nothing, in more partials than run side by side.
    cases[5].name = "struck partials";
    cases[5].layer.frequency = 660.0f;
    cases[5].layer.partials = {
        {1.0f, 1.0f, 6.0f}, {2.4f, 0.5f, 12.0f}, {3.93f, 0.3f, 24.0f}, {5.4f, 0.2f, 30.0f}, {8.1f, 0.1f, 45.0f}};
    cases[5].layer.envelope = {0.001f, 0.045f};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipSynth::Params p = OneLayer(c.layer);
        p.fadeIn = p.fadeOut = 0.0f;
        // At 0 dB the render peaks at 1, which is what dividing the reference by its own peak
        // gives.
        p.peakDb = 0.0f;
        const std::vector<float> got = ClipSynth::Render(p);
        const ClipSynth::Layer& l = c.layer;
        ASSERT_NEAR(double(got.size()), l.envelope.Duration() * RATE, 1.0);
        // The reference, with the plain maths.
        std::vector<double> want(got.size());
        // Phases are counted in cycles and summed up sample by sample, because under a glide the
        // phase is the running sum of the frequency, not frequency times time.
        double phase = 0, modPhase = 0, peak = 0;
        for (std::size_t i = 0; i < want.size(); ++i) {
            const double t = double(i) / RATE;
            // The exponent stops at 1, so the pitch stays at its end value after the sweep.
            // Halfway through the glide from 200 to 1600 Hz it is 200 * 8^0.5, about 566 Hz.
            const double f = l.frequencyEnd > 0
                ? l.frequency * std::pow(double(l.frequencyEnd) / l.frequency, std::min(t / l.sweepTime, 1.0))
                : l.frequency;
            double v = 0;
            if (!l.partials.empty()) {
                // The ratio multiplies the shared phase, so partials glide together. Decay is a
                // rate per second: 8 leaves e^-0.8, about 0.45, after 0.1 s.
                for (const auto& part : l.partials)
                    v += part.gain * std::exp(-part.decay * t) * std::sin(TWO_PI * part.ratio * phase);
            } else if (l.fmRatio > 0) {
                v = std::sin(TWO_PI * phase + l.fmIndex * std::sin(TWO_PI * modPhase));
                modPhase += f * l.fmRatio / RATE;
            } else {
                v = std::sin(TWO_PI * phase);
            }
            // Advanced only after use, so sample 0 has phase zero.
            phase += f / RATE;
            want[i] = v * l.envelope.At(float(t));
            peak = std::max(peak, std::abs(want[i]));
        }
        double worst = 0;
        // The first and last samples, on the very edges of the envelope, are left out. Writing i +
        // 1 < size() keeps the unsigned bound from wrapping on an empty vector.
        for (std::size_t i = 1; i + 1 < want.size(); ++i) worst = std::max(worst, std::abs(got[i] - want[i] / peak));
        EXPECT_LT(worst, 1e-4);
    }
}
