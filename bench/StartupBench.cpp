// Start-up cost inside the process, without loading the executable: reading
// and checking the twenty level files, then everything up to the main
// scene's first frame (world, loopback audio, the scene built by code with
// its managers, level templates, screens and controller, and that frame
// itself), with the heap allocations it makes. The process as a whole is
// timed by tools/run-benchmarks.sh.
#include <benchmark/benchmark.h>
#include <memory>
#include "app/GameMusic.h"
#include "engine/audio/ClipSynth.h"
#include "support/AllocationCounter.h"
#include "support/PlaySession.h"

namespace {

void BM_Startup_LevelFiles(benchmark::State& state) {
    std::size_t levels = 0;
    for (auto _ : state) {
        auto loaded = LevelCatalog::LoadFolder(LevelCatalog::DefaultFolder());
        if (!loaded) return state.SkipWithError("the level folder did not load");
        levels = loaded.Value().levels.size();
        benchmark::DoNotOptimize(levels);
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_Startup_LevelFiles)->Unit(benchmark::kMicrosecond);

// The main scene's first frame is the frame after the one that built it:
// the controller exists, then one more step runs its first-frame hooks.
void BM_Startup_ToFirstFrame(benchmark::State& state) {
    int frames = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount();
        auto session = std::make_unique<PlaySession>(PlaySession::AssetLevels());
        frames = 0;
        while (!session->controller() && frames < 60) {
            session->Step();
            ++frames;
        }
        session->Step();
        ++frames;
        allocations = AllocationCount() - before;
        state.PauseTiming();
        // The teardown is not start-up.
        session.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_Startup_ToFirstFrame)->Unit(benchmark::kMillisecond);

// The music's eight-second loop synthesised on one core: the work the run
// hands to a worker thread at its start.
void BM_Startup_MusicLoop(benchmark::State& state) {
    const engine::ClipSynth::Params params = GameMusic::Params();
    for (auto _ : state) benchmark::DoNotOptimize(engine::ClipSynth::Render(params));
}
BENCHMARK(BM_Startup_MusicLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
