// Frame cost of the GL backend, drawing into an offscreen window of
// 540 x 1170 pixels:
//  - GameFrame: the game itself, shipped level 12 at the aiming screen,
//    drawn again and again without stepping; reports the median and 90th
//    percentile frame (ms_p50, ms_p90) and the processor time of the software
//    rasteriser's threads a frame (rasteriserCpuMs, which the load of the
//    machine moves less than the wall time). Under Mesa's software GL the
//    cost is almost all filling pixels: LP_NUM_THREADS=1 gives the figure
//    with one rasteriser thread (tools/run-benchmarks.sh runs both,
//    interleaved).
//    GameFrame_Phone and GameFrame_PhoneLowQuality draw it in a 1080 x 2340
//    window at the best quality and at the low one (591 x 1280, scaled up).
//  - Stage: about fifty objects (floor, backdrop, targets, walls, gates,
//    coins, the guide line, a trail, particles and a canvas with texts).
//  - ThousandKnives: a thousand knives.
// Reports draw calls, triangles and heap allocations per frame. Without a
// GL context the benchmarks report an error and time nothing; a build
// without the window backend has no benchmark here.
// KNIFELINE_DRAWBENCH_PNG=PATH and KNIFELINE_DRAWBENCH_GAME_PNG=PATH also
// save a picture of the stage and of the game frame there.
// KNIFELINE_BENCH_FRAMES=N draws the game frame exactly N times; under
// callgrind with --collect-atstart=no only those draws are counted on the
// calling thread, and the rasteriser thread's count over two runs of
// different N gives its instructions per frame (tools/run-benchmarks.sh).
#include <benchmark/benchmark.h>
#if defined(KNIFELINE_HAVE_GL_BACKEND)
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>
#include "app/GameMeshes.h"
#include "engine/backends/sdl/WindowBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"
#include "support/FrameMeter.h"
#include "support/PlaySession.h"

// Under callgrind (--collect-atstart=no) exactly the game frame's timed draws are counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KL_COLLECT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define KL_COLLECT_TOGGLE() ((void)0)
#endif

namespace {

using namespace engine;

constexpr Color SKY{0.80f, 0.92f, 1.0f};

float Uniform(std::uint32_t& seed, float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

// An object showing one of the backend's meshes at `scale` (its size in
// world units), painted `color` (white keeps the mesh's own colours).
GameObject* Mesh(const char* mesh, Vector3 position, Vector3 scale, Color color = Color::White(), Vector3 euler = {},
                 GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(mesh, parent);
    g->transform().SetLocalPosition(position);
    g->transform().SetLocalEulerAngles(euler);
    g->transform().SetLocalScale(scale);
    g->AddComponent<MeshFilter>(mesh);
    auto material = Material::Create(mesh);
    material->color = color;
    g->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return g;
}

void AddCamera() {
    GameObject* g = GameObject::Create("MainCamera");
    g->tag = Camera::MAIN_CAMERA_TAG;
    g->transform().SetPosition({0, 9, -9});
    g->transform().LookAt({0, 1.5f, 11});
    auto* camera = g->AddComponent<Camera>();
    camera->backgroundColor = SKY;
    RenderSettings::fog = true;
    RenderSettings::fogMode = RenderSettings::FogMode::Linear;
    RenderSettings::fogColor = SKY;
    RenderSettings::fogStartDistance = 30;
    RenderSettings::fogEndDistance = 95;
}

// The targets as the game's templates build them.
void AddTarget(const char* kind, Vector3 at) {
    GameObject* root = GameObject::Create(kind);
    root->transform().SetPosition(at);
    root->transform().SetEulerAngles({0, at.x * 37, 0});
    const std::string k = kind;
    if (k == "Apple") {
        Mesh("AppleTop", {0, 0.2f, 0}, {0.8f, 0.4f, 0.8f}, {0.85f, 0.12f, 0.1f}, {}, root);
        Mesh("AppleBottom", {0, -0.2f, 0}, {0.8f, 0.4f, 0.8f}, {0.85f, 0.12f, 0.1f}, {}, root);
    } else if (k == "Carrot") {
        Mesh("Carrot", {}, {0.5f, 1.3f, 0.5f}, {1, 0.5f, 0.08f}, {}, root);
    } else if (k == "SodaCan") {
        Mesh("SodaCan", {0, -0.05f, 0}, {0.55f, 0.9f, 0.55f}, {0.2f, 0.45f, 0.9f}, {}, root);
        Mesh("SodaCanTop", {0, 0.45f, 0}, {0.55f, 0.1f, 0.55f}, {0.78f, 0.8f, 0.84f}, {}, root);
    } else if (k == "Baloon") {
        Mesh("Baloon", {}, {0.9f, 1.6f, 0.9f}, {1, 0.3f, 0.55f}, {}, root);
    } else {
        Mesh("Coin", {}, {0.7f, 0.7f, 0.1f}, {1, 0.8f, 0.15f}, {}, root);
    }
}

GameObject* AddCanvas() {
    GameObject* g = GameObject::Create("Canvas");
    g->AddComponent<RectTransform>();
    g->AddComponent<CanvasScaler>();
    g->AddComponent<Canvas>();
    return g;
}

GameObject* AddRect(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return g;
}

void AddText(GameObject* parent, const char* name, const char* text, Vector2 anchor, Vector2 position, Vector2 size,
             float fontSize, Color color) {
    auto* t = AddRect(parent, name, anchor, position, size)->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(Text::Alignment::MiddleCenter);
    t->color = color;
}

// The play screen of a level, with something of every kind on it.
void BuildStage() {
    AddCamera();
    Mesh("Floor", {0, 0, 30}, {1, 1, 1});
    Mesh("Backdrop", {0, 0, 80}, {1, 1, 1})->GetComponent<MeshRenderer>()->sharedMaterials().front()->renderQueue =
        Material::BACKGROUND_QUEUE;
    const Color steel{0.78f, 0.8f, 0.84f};
    Mesh("Knife", {0, 1.5f, 0}, {0.25f, 0.06f, 0.8f}, steel, {0, 20, 0});
    const char* kinds[] = {"Apple", "Carrot", "SodaCan", "Baloon", "Coin"};
    for (int i = 0; i < 25; ++i) {
        const float x = -6 + 3.0f * static_cast<float>(i % 5), z = 8 + 4.0f * static_cast<float>(i / 5);
        AddTarget(kinds[(i + i / 5) % 5], {x, 1.5f, z});
    }
    const Color metal{0.45f, 0.48f, 0.52f};
    Mesh("Obstacle", {5, 1.5f, 10}, {5, 2, 0.5f}, metal, {0, 40, 0});
    Mesh("Obstacle", {-5, 1.5f, 16}, {4, 2, 0.5f}, metal, {0, -30, 0});
    Mesh("Multiplier", {0, 1.5f, 5}, {2, 2, 0.3f}, Color{0.3f, 0.85f, 1, 0.8f});
    Mesh("Goal", {0, 1.5f, 30}, {4, 3, 0.5f}, Color{0.3f, 0.9f, 0.35f});
    for (int i = 0; i < 4; ++i)
        Mesh("Brick", {-1.5f + static_cast<float>(i), 0.5f, 34}, {1, 1, 0.5f}, Color{0.6f, 0.42f, 0.25f});

    auto* line = GameObject::Create("KnifeGuide")->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vector3>{{0, 1.5f, 0.6f}, {0, 1.5f, 12}, {4, 1.5f, 20}});
    line->startWidth = line->endWidth = 0.12f;
    line->endColor = Color{1, 1, 1, 0.3f};
    auto guide = Material::Create("Guide");
    guide->SetFloat("_Alpha", 0.85f);
    line->SetSharedMaterial(guide);

    GameObject* flying = Mesh("Knife", {2, 1.5f, 6}, {0.25f, 0.06f, 0.8f}, steel, {0, 200, 0});
    auto* trail = flying->AddComponent<TrailRenderer>();
    trail->startWidth = 0.3f;
    trail->endWidth = 0;
    trail->startColor = Color{1, 1, 1, 0.8f};
    trail->endColor = Color{1, 1, 1, 0};
    for (int i = 0; i < 12; ++i)
        trail->AddPosition({2 - 0.1f * static_cast<float>(i), 1.5f, 6 - 0.4f * static_cast<float>(i)});

    GameObject* burst = GameObject::Create("HitEffect");
    burst->transform().SetPosition({-3, 1.5f, 8});
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 5;
    ps->main.startSpeed = MinMaxFloat::Between(0.5f, 1.5f);
    ps->main.startSize = MinMaxFloat::Between(0.1f, 0.25f);
    ps->main.startColor = MinMaxColor::Between(Color{1, 0.9f, 0.3f}, Color{1, 0.3f, 0.2f});
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->shape.shapeType = ParticleSystem::ShapeType::Sphere;
    ps->emission.rateOverTime = 0;
    ps->Emit(40);

    GameObject* canvas = AddCanvas();
    AddText(canvas, "LevelText", "LEVEL 3", {0.5f, 1}, {0, -180}, {700, 140}, 96, Color::White());
    for (int i = 0; i < 5; ++i) {
        auto* icon = AddRect(canvas, "KnifeIcon", {0.5f, 1}, {-200 + 100.0f * static_cast<float>(i), -320}, {60, 60})
                         ->AddComponent<Image>();
        icon->sprite = "Circle";
        icon->color = i < 3 ? Color{1, 0.85f, 0.2f} : Color{1, 1, 1, 0.4f};
    }
    auto* button = AddRect(canvas, "PlayButton", {0.5f, 0}, {0, 300}, {560, 180})->AddComponent<Image>();
    button->color = Color{0.2f, 0.75f, 0.35f};
    AddText(&button->gameObject(), "Label", "TAP TO PLAY", {0.5f, 0.5f}, {0, 0}, {520, 150}, 64, Color::White());
    auto* timer = AddRect(canvas, "Timer", {1, 1}, {-120, -150}, {120, 120})->AddComponent<Image>();
    timer->sprite = "Circle";
    timer->type = Image::Type::Filled;
    timer->fillMethod = Image::FillMethod::Radial360;
    timer->SetFillAmount(0.7f);
    timer->color = Color{1, 0.4f, 0.5f};
}

void BuildKnives(int count) {
    AddCamera();
    std::uint32_t seed = 7;
    for (int i = 0; i < count; ++i)
        Mesh("Knife", {Uniform(seed, -8, 8), Uniform(seed, 0.5f, 3), Uniform(seed, 2, 40)}, {0.25f, 0.06f, 0.8f},
             Color{0.78f, 0.8f, 0.84f}, {0, Uniform(seed, 0, 360), 0});
}

struct Harness {
    std::unique_ptr<World> world;
    WindowBackend backend;
    bool ok = false;
    std::string error;

    explicit Harness(void (*build)()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Log::SetStderrEnabled(false);
        WorldOptions options;
        options.screenWidth = WindowBackend::DEFAULT_WIDTH;
        options.screenHeight = WindowBackend::DEFAULT_HEIGHT;
        world = std::make_unique<World>(std::move(options));
        world->CreateScene("Bench");
        auto opened = backend.Open(WindowBackend::DEFAULT_WIDTH, WindowBackend::DEFAULT_HEIGHT, "DrawBench", false);
        if (!opened) {
            error = opened.Error();
            return;
        }
        // The stage shows the game's own meshes, as the main scene registers them.
        GameMeshes::Register();
        build();
        world->Step();
        ok = true;
    }
    ~Harness() {
        backend.Close();
        world.reset();
    }
};

void Run(benchmark::State& state, void (*build)(), const char* picture) {
    Harness h(build);
    if (!h.ok) {
        state.SkipWithError(h.error.c_str());
        return;
    }
    h.backend.Render(*h.world);
    h.backend.WaitForGpu();
    if (const char* path = picture ? std::getenv(picture) : nullptr) {
        h.backend.SaveScreenshot(path);
        h.backend.FinishScreenshots();
    }
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        h.backend.Render(*h.world);
        h.backend.WaitForGpu();
    }
    const DrawStats& stats = h.backend.stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["instances"] = stats.meshInstances;
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

constexpr std::size_t MAX_TIMED_FRAMES = 100000;

// Processor seconds used so far by the software rasteriser's threads (Mesa
// names them "llvmpipe-N"): the work of filling pixels, whatever the load of
// the machine makes the wall time. 0 where the threads cannot be read.
double RasteriserCpuSeconds() {
    double seconds = 0;
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name.rfind("llvmpipe", 0) != 0) continue;
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // Fields after the parenthesised name: state is the 3rd, utime the 14th, stime the 15th.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(line.substr(close + 2));
        std::string field;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14) ticks += std::strtod(field.c_str(), nullptr);
        seconds += ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    return seconds;
}

// The time at fraction `q` of the sorted times.
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
}

// The game's aiming screen in a window of width x height; `mhz` > 0 stands in
// for the processor clock the graphics quality is chosen by (0: this machine's).
void DrawGameFrame(benchmark::State& state, int width, int height, int mhz) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    PlaySession::Options options;
    options.audio = false;
    PlaySession session({PlaySession::AssetLevel("12", 3)}, options);
    if (mhz > 0) PlatformServices::deviceInfo().SetProcessorFrequencyMhz(mhz);
    WindowBackend backend;
    auto opened = backend.Open(width, height, "DrawBench", false);
    if (!opened) return state.SkipWithError(opened.Error().c_str());
    // The first draw gives the world the window's size, before the scene lays itself out.
    backend.Render(session.world());
    if (!session.StartLevel()) return state.SkipWithError("the level did not start");
    backend.Render(session.world());
    backend.WaitForGpu();
    if (const char* path = std::getenv("KNIFELINE_DRAWBENCH_GAME_PNG")) {
        backend.SaveScreenshot(path);
        backend.FinishScreenshots();
    }
    std::vector<double> ms;
    ms.reserve(MAX_TIMED_FRAMES);
    const std::size_t before = AllocationCount();
    const double rasteriserBefore = RasteriserCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        KL_COLLECT_TOGGLE();
        backend.Render(session.world());
        backend.WaitForGpu();
        KL_COLLECT_TOGGLE();
        if (ms.size() < ms.capacity())
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const std::size_t allocations = AllocationCount() - before;
    state.counters["rasteriserCpuMs"] =
        benchmark::Counter((RasteriserCpuSeconds() - rasteriserBefore) * 1000, benchmark::Counter::kAvgIterations);
    std::sort(ms.begin(), ms.end());
    state.counters["ms_p50"] = Quantile(ms, 0.5);
    state.counters["ms_p90"] = Quantile(ms, 0.9);
    const DrawStats& stats = backend.stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["frameWidth"] = backend.frameWidth();
    state.counters["frameHeight"] = backend.frameHeight();
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_DrawGameFrame(benchmark::State& state) {
    DrawGameFrame(state, WindowBackend::DEFAULT_WIDTH, WindowBackend::DEFAULT_HEIGHT, 0);
}
// A phone's 1080 x 2340 at the best quality (drawn at that size), and at the
// low quality of a slow processor (drawn at 591 x 1280 and scaled up).
void BM_DrawGameFrame_Phone(benchmark::State& state) { DrawGameFrame(state, 1080, 2340, 2400); }
void BM_DrawGameFrame_PhoneLowQuality(benchmark::State& state) { DrawGameFrame(state, 1080, 2340, 1500); }

void BM_DrawStage(benchmark::State& state) { Run(state, BuildStage, "KNIFELINE_DRAWBENCH_PNG"); }
void BM_DrawThousandKnives(benchmark::State& state) {
    Run(
        state, [] { BuildKnives(1000); }, nullptr);
}

} // namespace

// KNIFELINE_BENCH_FRAMES=N draws the game frame exactly N times, for a profiler.
void FramesOrTime(benchmark::internal::Benchmark* b) {
    if (const int frames = FrameMeter::Frames(0); frames > 0)
        b->Iterations(frames);
    else
        b->MinTime(2.0);
}
BENCHMARK(BM_DrawGameFrame)->Unit(benchmark::kMillisecond)->Apply(FramesOrTime);
BENCHMARK(BM_DrawGameFrame_Phone)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawGameFrame_PhoneLowQuality)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawStage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawThousandKnives)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif
BENCHMARK_MAIN();
