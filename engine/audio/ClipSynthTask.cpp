#include "engine/audio/ClipSynthTask.h"
#include <chrono>
#include <limits>
#include <system_error>

// The browser build is made without pthreads: there a thread cannot start.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define KNIFELINE_AUDIO_THREADS 0
#else
#define KNIFELINE_AUDIO_THREADS 1
#endif

namespace engine {

ClipSynthTask::Mode ClipSynthTask::DefaultMode() { return KNIFELINE_AUDIO_THREADS ? Mode::Thread : Mode::Slices; }

ClipSynthTask::ClipSynthTask(ClipSynth::Params params, Mode mode) : _job(std::move(params)), _mode(mode) {
    if (_mode != Mode::Thread) return;
#if KNIFELINE_AUDIO_THREADS
    try {
        _worker = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
        _mode = Mode::Slices; // no thread to be had: the frames do the work
    }
#else
    _mode = Mode::Slices;
#endif
}

ClipSynthTask::~ClipSynthTask() {
    _stop.store(true, std::memory_order_relaxed);
    if (_worker.joinable()) _worker.join();
}

void ClipSynthTask::Work() {
    while (!_stop.load(std::memory_order_relaxed))
        if (_job.Render(SLICE)) break;
    _done.store(_job.Done(), std::memory_order_release);
}

void ClipSynthTask::RenderFor(double seconds) {
    if (_mode != Mode::Slices || _job.Done()) return;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!_job.Render(SLICE) && Clock::now() < until) {}
}

bool ClipSynthTask::IsDone() const {
    return _mode == Mode::Thread ? _done.load(std::memory_order_acquire) : _job.Done();
}

std::vector<float> ClipSynthTask::Wait() {
    if (_worker.joinable()) _worker.join();
    // After the join the job is this thread's alone.
    _job.Render(std::numeric_limits<std::size_t>::max());
    return _job.TakeSamples();
}

} // namespace engine
