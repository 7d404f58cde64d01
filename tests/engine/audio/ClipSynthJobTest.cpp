// A clip rendered a piece at a time: whatever the pieces, the samples are
// those of the clip rendered in one go, down to the last bit.
#include "engine/audio/ClipSynthJob.h"
#include <limits>
#include <gtest/gtest.h>

using engine::ClipSynth;
using engine::ClipSynthJob;

namespace {

// One layer of every kind, overlapping, with glides, filters and a layer that lasts no time.
ClipSynth::Params EveryKind(float loopLength) {
    ClipSynth::Params p;
    p.name = "Mix";
    p.loopLength = loopLength;
    p.seed = 9;
    ClipSynth::Layer pad;
    pad.frequency = 220.0f;
    pad.partials = {{1.0f, 1.0f}, {2.0f, 0.3f, 4.0f}, {30.0f, 0.2f}}; // the last is past the Nyquist rate
    pad.envelope = {0.2f, 0.1f, 0.7f, 0.3f, 0.25f};
    ClipSynth::Layer bell = pad;
    bell.partials = {{1.0f, 1.0f, 2.0f}, {2.4f, 0.5f}, {3.9f, 0.3f, 9.0f}, {5.4f, 0.2f}, {8.1f, 0.1f, 20.0f}};
    bell.delay = 0.2f;
    ClipSynth::Layer struck = pad;
    struck.frequencyEnd = 440.0f;
    // Only the rise and the fall are given; with no hold or release the layer lasts 0.301 s.
    struck.envelope = {0.001f, 0.3f};
    struck.delay = 0.05f;
    ClipSynth::Layer fm;
    fm.fmRatio = 2.0f;
    fm.fmIndex = 4.0f;
    fm.fmIndexEnd = 0.5f;
    fm.envelope = {0.01f, 0.2f, 0.4f, 0.1f, 0.1f};
    fm.delay = 0.3f;
    ClipSynth::Layer lead;
    lead.wave = ClipSynth::Wave::Square;
    lead.frequency = 600.0f;
    lead.frequencyEnd = 300.0f;
    lead.sweepTime = 0.05f;
    lead.filter = ClipSynth::Filter::LowPass;
    lead.cutoff = 2000.0f;
    lead.envelope = {0.015f, 0.08f, 0.65f, 0.2f, 0.12f};
    lead.delay = 0.6f;
    ClipSynth::Layer bass = lead;
    bass.wave = ClipSynth::Wave::Triangle;
    // Zero switches off the glide copied from the lead, so the bass stays at 600 Hz.
    bass.frequencyEnd = 0.0f;
    ClipSynth::Layer saw = lead;
    saw.wave = ClipSynth::Wave::Saw;
    saw.filter = ClipSynth::Filter::BandPass;
    ClipSynth::Layer hat;
    hat.wave = ClipSynth::Wave::Noise;
    hat.filter = ClipSynth::Filter::HighPass;
    hat.cutoff = 7000.0f;
    hat.cutoffEnd = 3000.0f;
    hat.envelope = {0.001f, 0.045f};
    hat.delay = 0.9f;
    ClipSynth::Layer none;
    none.envelope = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    none.delay = 0.4f;
    // The layer of no length sits in the middle, so a job has to step over it between layers that
    // do sound.
    p.layers = {pad, bell, struck, fm, none, lead, bass, saw, hat};
    return p;
}

} // namespace

TEST(ClipSynthJobTest, PiecesOfAnySizeAddUpToTheClipRenderedInOneGo) {
    // Zero gives an open clip. At 0.5 s the pad, 0.85 s long, outlasts the loop, so its tail has
    // to wrap the same way in pieces.
    for (float loopLength : {0.0f, 0.5f}) {
        SCOPED_TRACE(loopLength);
        const ClipSynth::Params params = EveryKind(loopLength);
        const std::vector<float> whole = ClipSynth::Render(params);
        // Two empty results would compare equal and prove nothing.
        ASSERT_FALSE(whole.empty());
        for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{255}, std::size_t{256}, std::size_t{257},
                                  std::size_t{10007}}) {
            SCOPED_TRACE(piece);
            // A fresh job for each size, because a finished one hands its samples over only once.
            ClipSynthJob job(params);
            std::size_t calls = 0;
            while (!job.Render(piece)) {
                ASSERT_LE(job.worked(), job.work());
                EXPECT_TRUE(job.TakeSamples().empty()) << "nothing to hand over before the end";
                ++calls;
            }
            EXPECT_EQ(job.worked(), job.work());
            // The last call returns true and is not counted, hence the minus one: 1024 units in
            // pieces of 256 take four calls, of which 1024 / 256 - 1 = 3 are counted. The
            // subtraction is unsigned, so work() must be at least one piece.
            EXPECT_GE(calls, job.work() / piece - 1) << "each call did no more than it was given";
            EXPECT_EQ(job.TakeSamples(), whole);
            EXPECT_TRUE(job.TakeSamples().empty()) << "handed over once";
        }
    }
}

TEST(ClipSynthJobTest, AClipWithNothingToPlayIsDoneAtOnce) {
    ClipSynthJob job(ClipSynth::Params{});
    EXPECT_EQ(job.work(), 0u);
    // With no work to do, even a budget of zero finishes the job, so a loop on Render ends at
    // once.
    EXPECT_TRUE(job.Render(0));
    EXPECT_TRUE(job.TakeSamples().empty());
}
