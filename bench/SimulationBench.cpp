// Frame cost of the game's simulation without drawing: the whole main scene
// (managers, screens, controller, loopback audio) stepped headless.
//  - TypicalLevel: shipped level 12 (two walls, three targets) with the
//    player's knife in flight; the frames of the hold and throw are left
//    out, and their heap calls are counted apart.
//  - KnifeStorm: a hostile level of 48 multipliers and 200 targets, topped
//    up every frame to 1 000 knives in flight; the multipliers copy knives all
//    the time, so knives are made and destroyed every frame.
//  - KnivesInFlight/N: the same level with N knives (100, 300, 1 000,
//    3 000) that never land and are not copied (marked as multiplied),
//    bouncing off the walls through the gates and targets: no object is
//    made or destroyed, so a frame should not touch the heap, and the cost
//    per knife should not grow with N.
// Each reports microseconds per frame (mean, median, 99th percentile,
// worst) and heap calls per frame, counted at the allocator. KNIFELINE_BENCH_FRAMES=N runs
// exactly N measured frames; under valgrind --tool=callgrind --collect-atstart=no
// only those frames are counted.
#include <benchmark/benchmark.h>
#include <algorithm>
#include "support/AllocationCounter.h"
#include "support/FrameMeter.h"
#include "support/PlaySession.h"

namespace {

constexpr int STORM_KNIVES = 1000;
constexpr int STORM_MULTIPLIERS = 48;
constexpr int STORM_TARGETS = 200;
// Enough throws a frame to refill the storm quickly, few enough to keep it near its size.
constexpr int MAX_THROWS_PER_FRAME = 6;
constexpr int WARM_UP_FRAMES = 600;

void BM_Frame_TypicalLevel(benchmark::State& state) {
    PlaySession session({PlaySession::AssetLevel("12", 1000000)});
    if (!session.StartLevel()) return state.SkipWithError("the level did not start");
    FrameMeter meter(static_cast<std::size_t>(state.max_iterations));
    std::size_t holdAllocations = 0, throwAllocations = 0;
    int throws = 0;
    for (auto _ : state) {
        if (session.FlyingKnives() == 0) {
            // Taking the next knife and throwing it are not flight frames.
            state.PauseTiming();
            std::size_t before = AllocationCount();
            for (int guard = 0; !session.HoldingReady() && guard < 600; ++guard) session.Step();
            holdAllocations += AllocationCount() - before;
            before = AllocationCount();
            session.controller()->ThrowKnife();
            throwAllocations += AllocationCount() - before;
            ++throws;
            state.ResumeTiming();
        }
        meter.Step(session.world());
    }
    meter.Report(state);
    state.counters["throws"] = throws;
    // Taking a knife into the hand copies the knife template (its objects and components).
    state.counters["allocs_per_hold"] = throws ? static_cast<double>(holdAllocations) / throws : 0.0;
    state.counters["allocs_per_throw"] = throws ? static_cast<double>(throwAllocations) / throws : 0.0;
    state.counters["heap_mb_live"] = static_cast<double>(HeapBytesLive()) / (1024.0 * 1024.0);
}

void BM_Frame_KnifeStorm(benchmark::State& state) {
    PlaySession session({PlaySession::HostileLevel(STORM_MULTIPLIERS, STORM_TARGETS)});
    if (!session.StartLevel()) return state.SkipWithError("the level did not start");
    auto topUp = [&session](int flying) { return session.TopUp(flying, STORM_KNIVES, MAX_THROWS_PER_FRAME, 4); };
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        topUp(session.FlyingKnives());
        session.Step();
    }
    FrameMeter meter(static_cast<std::size_t>(state.max_iterations));
    session.NewKnives();
    // Knives made in the measured frames (thrown or copied by the gates), counted between frames.
    long long made = 0;
    double flyingSum = 0;
    long long thrown = 0;
    std::size_t throwAllocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        made += session.NewKnives();
        const int flying = session.FlyingKnives();
        flyingSum += flying;
        state.ResumeTiming();
        const std::size_t before = AllocationCount();
        thrown += topUp(flying);
        throwAllocations += AllocationCount() - before;
        meter.Step(session.world());
    }
    made += session.NewKnives();
    meter.Report(state);
    const double frames = static_cast<double>(std::max<std::size_t>(meter.frames(), 1));
    const double copies = static_cast<double>(made - thrown);
    state.counters["knives_flying_mean"] = flyingSum / frames;
    state.counters["throws_per_frame"] = static_cast<double>(thrown) / frames;
    state.counters["copies_per_frame"] = copies / frames;
    state.counters["allocs_per_throw"] =
        thrown ? static_cast<double>(throwAllocations) / static_cast<double>(thrown) : 0.0;
    state.counters["frame_allocs_per_copy"] = copies > 0 ? static_cast<double>(meter.allocations()) / copies : 0.0;
    state.counters["live_objects"] = static_cast<double>(PlaySession::LiveObjects());
}

void BM_Frame_KnivesInFlight(benchmark::State& state) {
    const int knives = static_cast<int>(state.range(0));
    PlaySession session({PlaySession::HostileLevel(STORM_MULTIPLIERS, STORM_TARGETS)});
    if (!session.StartLevel()) return state.SkipWithError("the level did not start");
    // A flight long enough that no knife slows noticeably or lands while measured.
    constexpr float LONG_FLIGHT = 100000;
    for (int i = 0; i < knives; ++i) {
        session.Throw(PlaySession::SprayYaw(i), LONG_FLIGHT, true);
        if (i % 10 == 9) session.Step();
    }
    session.Steps(WARM_UP_FRAMES);
    FrameMeter meter(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) meter.Step(session.world());
    meter.Report(state);
    state.counters["knives_flying"] = session.FlyingKnives();
    state.counters["live_objects"] = static_cast<double>(PlaySession::LiveObjects());
    state.counters["frame_us_p50_per_knife"] = state.counters["frame_us_p50"] / std::max(knives, 1);
    state.counters["heap_mb_live"] = static_cast<double>(HeapBytesLive()) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_Frame_TypicalLevel", BM_Frame_TypicalLevel)
        ->Iterations(FrameMeter::Frames(20000))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Frame_KnifeStorm", BM_Frame_KnifeStorm)
        ->Iterations(FrameMeter::Frames(600))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Frame_KnivesInFlight", BM_Frame_KnivesInFlight)
        ->Arg(100)
        ->Arg(300)
        ->Arg(1000)
        ->Arg(3000)
        ->Iterations(FrameMeter::Frames(600))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
