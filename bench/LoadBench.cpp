// A long headless run under load: the hostile level of 48 multipliers and
// 200 targets kept at 1 000 knives in flight for 10 000 frames (about three
// minutes of play), the multipliers copying knives all the while. Reports
// the frame cost and the memory over the run: resident set size after the
// first 1 000 frames, at the end and at its peak, and its growth over the
// second half in kB per 1 000 frames (0 expected from a run that holds no
// more and no fewer objects), beside it the bytes of live heap blocks at
// the end and at their peak (counted at the allocator), with the object,
// tween and delayed-call counts at the end. KNIFELINE_LOAD_FRAMES=N changes the length.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include "support/AllocationCounter.h"
#include "support/FrameMeter.h"
#include "support/PlaySession.h"
#include "support/ProcessMemory.h"

namespace {

constexpr int KNIVES = 1000;
constexpr int MAX_THROWS_PER_FRAME = 6;
constexpr int SAMPLE_FRAMES = 500;
constexpr double MB = 1024.0 * 1024.0;

int LoadFrames() {
    if (const char* text = std::getenv("KNIFELINE_LOAD_FRAMES")) {
        const long value = std::strtol(text, nullptr, 10);
        if (value >= 2 * SAMPLE_FRAMES && value < 10000000) return static_cast<int>(value);
    }
    return 10000;
}

void BM_Load_KnifeStorm(benchmark::State& state) {
    const int frames = LoadFrames();
    for (auto _ : state) {
        PlaySession session({PlaySession::HostileLevel(48, 200)});
        if (!session.StartLevel()) return state.SkipWithError("the level did not start");
        const auto multipliers = session.FindMultipliers();
        FrameMeter meter(static_cast<std::size_t>(frames));
        std::size_t rssWarm = 0, rssHalf = 0;
        int flyingMax = 0;
        std::size_t objectsMin = SIZE_MAX, objectsMax = 0;
        const int half = frames / 2;
        for (int frame = 0; frame < frames; ++frame) {
            const int flying = session.FlyingKnives();
            flyingMax = std::max(flyingMax, flying);
            session.TopUp(flying, KNIVES, MAX_THROWS_PER_FRAME, 4);
            meter.Step(session.world());
            if (frame == std::min(1000, half) - 1) rssWarm = ProcessMemory::ResidentBytes();
            if (frame == half - 1) rssHalf = ProcessMemory::ResidentBytes();
            if (frame >= std::min(1000, half) && frame % SAMPLE_FRAMES == 0) {
                objectsMin = std::min(objectsMin, PlaySession::LiveObjects());
                objectsMax = std::max(objectsMax, PlaySession::LiveObjects());
            }
        }
        const std::size_t rssEnd = ProcessMemory::ResidentBytes();
        meter.Report(state);
        std::size_t entries = 0;
        for (const auto& m : multipliers)
            if (const Multiplier* g = m.Get()) entries += g->knives.size();
        state.counters["frames"] = frames;
        state.counters["knives_flying_max"] = flyingMax;
        state.counters["knives_thrown"] = static_cast<double>(session.thrown());
        state.counters["rss_mb_warm"] = static_cast<double>(rssWarm) / MB;
        state.counters["rss_mb_end"] = static_cast<double>(rssEnd) / MB;
        state.counters["rss_mb_peak"] = static_cast<double>(ProcessMemory::PeakResidentBytes()) / MB;
        // Our own heap (every block handed out by the allocator, whoever asked) beside the resident set.
        state.counters["heap_mb_end"] = static_cast<double>(HeapBytesLive()) / MB;
        state.counters["heap_mb_peak"] = static_cast<double>(HeapBytesPeak()) / MB;
        state.counters["rss_kb_per_kframe_2nd_half"] = (static_cast<double>(rssEnd) - static_cast<double>(rssHalf)) /
            1024.0 / (static_cast<double>(frames - half) / 1000.0);
        state.counters["live_objects_min"] = static_cast<double>(objectsMin);
        state.counters["live_objects_max"] = static_cast<double>(objectsMax);
        state.counters["tweens_end"] = session.ActiveTweens();
        state.counters["delayed_calls_end"] = static_cast<double>(PlaySession::DelayedCalls());
        state.counters["multiplier_refs_end"] = static_cast<double>(entries);
    }
}

} // namespace

BENCHMARK(BM_Load_KnifeStorm)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
