/*
 * Wraps single world steps in a clock, the heap-call counter and the callgrind toggle, then turns
 * the samples into benchmark counters. The constructor's reserve fixes how many times can be kept;
 * Step fills them and Report reads them without changing them, so it belongs after the last Step.
 */
#include "support/FrameMeter.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include "engine/core/World.h"
#include "support/AllocationCounter.h"

// Under callgrind (--collect-atstart=no) exactly the measured frames are
// counted; elsewhere the requests cost a few instructions and do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KL_COLLECT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define KL_COLLECT_TOGGLE() ((void)0)
#endif

// Text that is not a number parses as 0 and falls back, as do negatives and values of 100000000 or
// more; the upper bound also keeps the cast to int in range.
int FrameMeter::Frames(int fallback) {
    if (const char* text = std::getenv("KNIFELINE_BENCH_FRAMES")) {
        const long value = std::strtol(text, nullptr, 10);
        if (value > 0 && value < 100000000) return static_cast<int>(value);
    }
    return fallback;
}

FrameMeter::FrameMeter(std::size_t frames) { _micros.reserve(frames); }

void FrameMeter::Step(engine::World& world) {
    // The heap count is read outside the timed span, while the toggles and the watch switch sit
    // inside it, closest to the step, so that they cover little else.
    const std::size_t before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    KL_COLLECT_TOGGLE();
    WatchHeapCalls(true);
    world.Step();
    WatchHeapCalls(false);
    KL_COLLECT_TOGGLE();
    const auto end = std::chrono::steady_clock::now();
    const std::size_t made = AllocationCount() - before;
    _allocations += made;
    // The comparison adds 1 or 0, so a frame with many heap calls still counts once.
    _allocatingFrames += made > 0;
    // Past the reserved frames the sample is dropped rather than grown into.
    if (_micros.size() < _micros.capacity())
        _micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
}

void FrameMeter::Report(benchmark::State& state) {
    // At least 1, so a report with no samples gives zeros instead of dividing by zero.
    const double n = static_cast<double>(std::max<std::size_t>(_micros.size(), 1));
    std::vector<double> sorted = _micros;
    std::sort(sorted.begin(), sorted.end());
    // Picks the sample at rank q * size, rounded down: of 5 samples, 0.5 gives index 2, the middle
    // one. The min keeps a q of 1 on the last sample.
    auto at = [&sorted](double q) {
        if (sorted.empty()) return 0.0;
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
    };
    state.counters["frame_us_mean"] = std::accumulate(sorted.begin(), sorted.end(), 0.0) / n;
    state.counters["frame_us_p50"] = at(0.5);
    state.counters["frame_us_p99"] = at(0.99);
    state.counters["frame_us_max"] = sorted.empty() ? 0.0 : sorted.back();
    state.counters["allocs_per_frame"] = static_cast<double>(_allocations) / n;
    state.counters["heap_calls"] = static_cast<double>(_allocations);
    state.counters["allocating_frames_pct"] = 100.0 * static_cast<double>(_allocatingFrames) / n;
}
