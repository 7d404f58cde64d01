#pragma once
#include <cstddef>
#include <vector>

namespace benchmark {
class State;
}
namespace engine {
class World;
}

// Times and counts the heap allocations of single frames, and reports them
// as benchmark counters: mean, median, 99th percentile and worst frame in
// microseconds of wall time, heap calls per frame and in all, and the share
// of frames that allocated at all. Storage is reserved up front, so recording does
// not allocate.
class FrameMeter {
public:
    explicit FrameMeter(std::size_t frames);

    // The frames a measurement runs: KNIFELINE_BENCH_FRAMES when set to a
    // positive number (a fixed count for profilers), else `fallback`.
    static int Frames(int fallback);

    // One world step, timed and counted. Under callgrind started with
    // --collect-atstart=no, exactly these steps are collected.
    void Step(engine::World& world);

    std::size_t frames() const { return _micros.size(); }
    std::size_t allocations() const { return _allocations; }
    // Adds the counters to the benchmark's state.
    void Report(benchmark::State& state);

private:
    std::vector<double> _micros;
    std::size_t _allocations = 0;
    std::size_t _allocatingFrames = 0;
};
