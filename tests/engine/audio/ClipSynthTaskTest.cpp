// Rendering a clip away from the frame: on a worker or in slices, the
// samples handed over are the clip's own, and a task dropped early stops.
#include "engine/audio/ClipSynthTask.h"
#include <chrono>
#include <gtest/gtest.h>

using engine::ClipSynth;
using engine::ClipSynthTask;

namespace {

// A few seconds of chords: enough work for many slices.
ClipSynth::Params Chords(int layers, float seconds) {
    ClipSynth::Params p;
    p.name = "Chords";
    p.loopLength = seconds;
    for (int i = 0; i < layers; ++i) {
        ClipSynth::Layer l;
        l.frequency = 110.0f * static_cast<float>(i + 1);
        l.partials = {{1.0f, 1.0f}, {2.0f, 0.25f, 3.0f}};
        l.envelope = {0.25f, 0.0f, 1.0f, seconds - 0.5f, 0.45f};
        l.delay = 0.1f * static_cast<float>(i);
        p.layers.push_back(l);
    }
    return p;
}

} // namespace

TEST(ClipSynthTaskTest, OnAWorkerOrInSlicesItHandsOverTheClipOnce) {
    const ClipSynth::Params params = Chords(6, 2.0f);
    const std::vector<float> whole = ClipSynth::Render(params);
    for (ClipSynthTask::Mode mode : {ClipSynthTask::Mode::Thread, ClipSynthTask::Mode::Slices}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ClipSynthTask task(params, mode);
        if (mode == ClipSynthTask::Mode::Slices) {
            EXPECT_FALSE(task.IsDone()) << "slices render only when given time";
            task.RenderFor(0.0);
            EXPECT_FALSE(task.IsDone()) << "one slice is not the whole clip";
        }
        EXPECT_EQ(task.Wait(), whole) << "taken over part way";
        EXPECT_TRUE(task.IsDone());
        EXPECT_TRUE(task.Wait().empty());
    }
}

TEST(ClipSynthTaskTest, SlicesGivenTimeEachFrameFinishTheClip) {
    // Three seconds of layer samples; a frame that gives no time still renders one slice.
    const ClipSynth::Params params = Chords(3, 1.0f);
    ClipSynthTask task(params, ClipSynthTask::Mode::Slices);
    std::size_t frames = 0;
    for (; !task.IsDone() && frames < 100000; ++frames) task.RenderFor(0.0);
    EXPECT_TRUE(task.IsDone());
    EXPECT_GE(frames, 3 * 48000 / ClipSynthTask::SLICE);
    EXPECT_EQ(task.Wait(), ClipSynth::Render(params));
}

TEST(ClipSynthTaskTest, ATaskDroppedBeforeItsClipIsNeededStopsItsWorkerAtOnce) {
    // Minutes of work were it rendered to the end.
    const auto started = std::chrono::steady_clock::now();
    { ClipSynthTask task(Chords(100, 120.0f), ClipSynthTask::Mode::Thread); }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 2.0);
}
