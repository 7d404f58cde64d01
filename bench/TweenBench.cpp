// Stepping cost of the tween manager: 10 000 running tweens per frame, with
// the heap allocations each frame makes ("allocs_per_frame", 0 expected once
// every tween has started). When the header-only tweening library of the
// distribution is installed, the same float work is timed with it as well.
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "support/AllocationCounter.h"

#if __has_include(<tweeny/tweeny.h>)
#include <cstdint> // the library's headers use the fixed-width types without including them
#include <tweeny/tweeny.h>
#define KL_HAVE_TWEENY 1
#endif

namespace {

constexpr int TWEEN_COUNT = 10000;
constexpr float FRAME = 1.0f / 60.0f;
// A minute a cycle: the most the other library's 16-bit millisecond
// durations hold. Both sides restart their tweens at the end of a cycle.
constexpr float CYCLE_SECONDS = 60.0f;

// Runs one manager step per iteration and reports allocations per frame.
void StepFrames(benchmark::State& state, engine::TweenManager& tweens) {
    tweens.Step(FRAME, FRAME); // every tween reads its start values here
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        tweens.Step(FRAME, FRAME);
        benchmark::ClobberMemory();
    }
    const double allocations = static_cast<double>(AllocationCount() - before);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
    state.counters["tweens"] = TWEEN_COUNT;
    state.SetItemsProcessed(state.iterations() * TWEEN_COUNT);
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
BENCHMARK(BM_TweenManager_Floats)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_TweenManager_LoopingFloats)->Unit(benchmark::kMicrosecond);

// Local positions of 10 000 scene objects, each checked alive before its write.
void BM_TweenManager_Transforms(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    world.CreateScene("Bench");
    world.tweens().SetCapacity(TWEEN_COUNT, 0);
    for (int i = 0; i < TWEEN_COUNT; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Tweened");
        world.tweens().LocalMove(go->transform(), {1, 2, 3}, CYCLE_SECONDS).SetLoops(-1);
    }
    StepFrames(state, world.tweens());
}
BENCHMARK(BM_TweenManager_Transforms)->Unit(benchmark::kMicrosecond);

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
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            values[i] = tweens[i].step(16);
            if (tweens[i].progress() >= 1.0f) tweens[i].seek(0);
        }
        benchmark::ClobberMemory();
    }
    const double allocations = static_cast<double>(AllocationCount() - before);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
    state.counters["tweens"] = TWEEN_COUNT;
    state.SetItemsProcessed(state.iterations() * TWEEN_COUNT);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Tweeny_Floats)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
