#pragma once
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>
#include "engine/audio/ClipSynth.h"
#include "engine/audio/ClipSynthJob.h"

namespace engine {

// Renders a synthesised clip away from the frame that needs it: on a worker
// thread where the platform has threads, otherwise in slices its owner gives
// time to each frame (RenderFor). Wait hands the samples over, waiting for
// the worker or rendering what is left on the spot, so the clip is the same
// whatever the load and whenever it is asked for. Main thread only; the
// destructor stops a worker at its next slice and joins it.
class ClipSynthTask {
public:
    enum class Mode { Thread, Slices };
    // Thread where the platform can start one (the browser build without
    // pthreads cannot).
    static Mode DefaultMode();

    explicit ClipSynthTask(ClipSynth::Params params, Mode mode = DefaultMode());
    ~ClipSynthTask();
    ClipSynthTask(const ClipSynthTask&) = delete;
    ClipSynthTask& operator=(const ClipSynthTask&) = delete;

    // Slices only: renders until about that many seconds of real time have
    // passed, at least one slice; a worker needs nothing.
    void RenderFor(double seconds);
    Mode mode() const { return _mode; }
    bool IsDone() const;
    // The samples, finished first if they are not yet; handed over once,
    // empty after that.
    std::vector<float> Wait();

    // Layer samples rendered per slice: a few hundred microseconds of work.
    static constexpr std::size_t SLICE = 16384;

private:
    void Work();

    ClipSynthJob _job;
    Mode _mode;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _done{false};
    std::thread _worker;
};

} // namespace engine
