// Stepping cost of the tween manager: 10 000 running tweens per frame, with
// the heap allocations each frame makes ("allocs_per_frame", 0 expected once
// every tween has started). When the header-only tweening library of the
// distribution is installed, the same float work is timed with it as well;
// a plain loop doing the same easing and write gives the floor.
//
// KNIFELINE_BENCH_FRAMES=N runs every benchmark for exactly N measured
// frames; under valgrind --tool=callgrind --collect-atstart=no only those
// frames are counted, so the instructions a tween and step are the total
// divided by N × 10 000.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "support/AllocationCounter.h"
#include "support/FrameMeter.h"

#if __has_include(<tweeny/tweeny.h>)
#include <tweeny/tweeny.h>
#define KL_HAVE_TWEENY 1
#endif

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KL_COLLECT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define KL_COLLECT_TOGGLE() ((void)0)
#endif

namespace {

constexpr int TWEEN_COUNT = 10000;
constexpr float FRAME = 1.0f / 60.0f;
// A minute a cycle: the most the other library's 16-bit millisecond
// durations hold. Every side restarts its tweens at the end of a cycle.
constexpr float CYCLE_SECONDS = 60.0f;

// The measured frames of a benchmark: allocations counted, callgrind's
// collection switched on for exactly the frame's work.
class MeasuredFrames {
public:
    explicit MeasuredFrames(benchmark::State& state) : _state(state), _before(AllocationCount()) {}
    ~MeasuredFrames() {
        const double allocations = static_cast<double>(AllocationCount() - _before);
        _state.counters["allocs_per_frame"] = allocations / static_cast<double>(_state.iterations());
        _state.counters["tweens"] = TWEEN_COUNT;
        _state.SetItemsProcessed(_state.iterations() * TWEEN_COUNT);
    }
    MeasuredFrames(const MeasuredFrames&) = delete;
    MeasuredFrames& operator=(const MeasuredFrames&) = delete;

    template <class F>
    void Run(F&& frame) {
        for (auto _ : _state) {
            KL_COLLECT_TOGGLE();
            frame();
            KL_COLLECT_TOGGLE();
            benchmark::ClobberMemory();
        }
    }

private:
    benchmark::State& _state;
    std::size_t _before;
};

// Runs one manager step per iteration; the first, unmeasured step reads
// every tween's start values.
void StepFrames(benchmark::State& state, engine::TweenManager& tweens) {
    tweens.Step(FRAME, FRAME);
    MeasuredFrames(state).Run([&] { tweens.Step(FRAME, FRAME); });
}

void BM_TweenManager_Floats(benchmark::State& state) {
    engine::TweenManager tweens;
    tweens.SetCapacity(TWEEN_COUNT, 0);
    std::vector<float> values(TWEEN_COUNT, 0.0f);
    for (int i = 0; i < TWEEN_COUNT; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, CYCLE_SECONDS)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
    }
    StepFrames(state, tweens);
    benchmark::DoNotOptimize(values.data());
}

// Short yoyo cycles forever: every frame some tweens turn round.
void BM_TweenManager_LoopingFloats(benchmark::State& state) {
    engine::TweenManager tweens;
    tweens.SetCapacity(TWEEN_COUNT, 0);
    std::vector<float> values(TWEEN_COUNT, 0.0f);
    for (int i = 0; i < TWEEN_COUNT; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.25f + 0.001f * static_cast<float>(i % 500))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .OnStepComplete([] {});
    }
    StepFrames(state, tweens);
    benchmark::DoNotOptimize(values.data());
}

// 10 000 scene objects in a world, each with the tween `start` gives it.
template <class F>
void StepObjectTweens(benchmark::State& state, F start) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    world.CreateScene("Bench");
    world.tweens().SetCapacity(TWEEN_COUNT, 0);
    for (int i = 0; i < TWEEN_COUNT; ++i) start(*engine::GameObject::Create("Tweened"));
    StepFrames(state, world.tweens());
}

// Local positions, each object checked alive before its write.
void BM_TweenManager_Transforms(benchmark::State& state) {
    StepObjectTweens(state, [](engine::GameObject& go) {
        engine::World::Current().tweens().LocalMove(go.transform(), {1, 2, 3}, CYCLE_SECONDS).SetLoops(-1);
    });
}

// Opacities of canvas groups, the canvas's built-in fade.
void BM_TweenManager_CanvasFades(benchmark::State& state) {
    StepObjectTweens(state, [](engine::GameObject& go) {
        engine::UiTweens::Fade(*go.AddComponent<engine::CanvasGroup>(), 0.0f, CYCLE_SECONDS).SetLoops(-1);
    });
}

// The floor: the float work of BM_TweenManager_Floats written out as a loop
// over plain arrays (advance, restart at the cycle's end, linear ease, write).
void BM_PlainLoop_Floats(benchmark::State& state) {
    std::vector<float> values(TWEEN_COUNT, 0.0f), starts(TWEEN_COUNT, 0.0f), ends(TWEEN_COUNT, 1.0f);
    std::vector<double> positions(TWEEN_COUNT, 0.0);
    MeasuredFrames(state).Run([&] {
        for (std::size_t i = 0; i < values.size(); ++i) {
            double p = positions[i] + FRAME;
            if (p >= CYCLE_SECONDS) p -= CYCLE_SECONDS;
            positions[i] = p;
            const float t = static_cast<float>(p * (1.0 / CYCLE_SECONDS));
            values[i] = starts[i] + (ends[i] - starts[i]) * t;
        }
    });
    benchmark::DoNotOptimize(values.data());
}

#ifdef KL_HAVE_TWEENY
// The same float work as BM_TweenManager_Floats, stepped in milliseconds.
void BM_Tweeny_Floats(benchmark::State& state) {
    std::vector<float> values(TWEEN_COUNT, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(TWEEN_COUNT);
    for (int i = 0; i < TWEEN_COUNT; ++i)
        tweens.push_back(tweeny::from(0.0f)
                             .to(1.0f)
                             .during(static_cast<std::uint16_t>(CYCLE_SECONDS * 1000.0f))
                             .via(tweeny::easing::linear));
    MeasuredFrames(state).Run([&] {
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            values[i] = tweens[i].step(16);
            if (tweens[i].progress() >= 1.0f) tweens[i].seek(0);
        }
    });
    benchmark::DoNotOptimize(values.data());
}
#endif

void Register(const char* name, void (*fn)(benchmark::State&), int frames) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
    if (frames > 0) b->Iterations(frames);
}

} // namespace

int main(int argc, char** argv) {
    const int frames = FrameMeter::Frames(0);
    Register("BM_TweenManager_Floats", BM_TweenManager_Floats, frames);
    Register("BM_TweenManager_LoopingFloats", BM_TweenManager_LoopingFloats, frames);
    Register("BM_TweenManager_Transforms", BM_TweenManager_Transforms, frames);
    Register("BM_TweenManager_CanvasFades", BM_TweenManager_CanvasFades, frames);
    Register("BM_PlainLoop_Floats", BM_PlainLoop_Floats, frames);
#ifdef KL_HAVE_TWEENY
    Register("BM_Tweeny_Floats", BM_Tweeny_Floats, frames);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
