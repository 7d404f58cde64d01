#pragma once
// A headless run of the game's main scene inside the calling process, put
// together as the app does it (simulated clock, loopback audio, a private
// preference store, the tap resolver), for benchmarks and load tests: start
// a level, throw knives by code, count what is alive. Header-only so the
// load test can share it with the benchmarks.
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "app/LevelCatalog.h"
#include "app/LevelData.h"
#include "app/MainScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiQueries.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/PlayerDataManager.h"
#include "game/GameController.h"
#include "game/Knife.h"
#include "game/KnifeGuide.h"
#include "game/Multiplier.h"

class PlaySession {
public:
    struct Options {
        bool audio = true; // mix the loopback device every frame, as a headless run of the app does
        std::uint64_t seed = 1;
    };

    // Builds the world and registers the main scene with `levels`; the scene
    // is built on the first Step. Resets every static hub first.
    explicit PlaySession(std::vector<LevelData> levels) : PlaySession(std::move(levels), Options()) {}
    PlaySession(std::vector<LevelData> levels, Options options) {
        engine::StaticResets::ResetAll();
        engine::Log::Reset();
        engine::Log::SetStderrEnabled(false);
        static std::atomic<int> sessions{0};
        _dir = std::filesystem::temp_directory_path() /
            ("knifeline-play-" + std::to_string(::getpid()) + "-" + std::to_string(sessions++));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Frameworks::Managers::PlayerDataManager::SetPreferenceStore(
            std::make_shared<engine::PreferenceStore>((_dir / "prefs.json").string()));
        engine::WorldOptions wo;
        wo.seed = options.seed;
        _world = std::make_unique<engine::World>(std::move(wo));
        engine::UiQueries::InstallTapResolver(*_world);
        if (options.audio) {
            _audio = std::make_unique<engine::AudioSystem>(*_world);
            if (auto opened = _audio->Open(engine::AudioSystem::Mode::Headless); !opened)
                throw std::runtime_error("PlaySession: " + opened.Error());
        }
        MainScene::Register(*_world, AppOptions{}, std::move(levels));
        MainScene::Start(*_world, AppOptions{});
    }

    ~PlaySession() {
        _audio.reset();
        _world.reset();
        Frameworks::Managers::PlayerDataManager::SetPreferenceStore(nullptr);
        engine::PlatformServices::Reset();
        engine::StaticResets::ResetAll();
        engine::Trace::Reset();
        engine::Log::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    engine::World& world() { return *_world; }
    void Step() { _world->Step(); }
    void Steps(int frames) { _world->StepFrames(frames); }

    GameController* controller() const { return GameController::Instance.Get(); }

    // Steps to the home screen, taps "PlayButton" (again every 45 frames
    // while the home screen stays, as its fade may swallow a tap) and steps
    // until the knife is held and its guide fully shown. False when that
    // takes more than `maxFrames` frames.
    bool StartLevel(int maxFrames = 1200) {
        constexpr int RETAP_FRAMES = 45;
        int sinceTap = RETAP_FRAMES;
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (HoldingReady()) return true;
            GameController* gc = controller();
            if (gc && gc->state == GameController::State::Home && sinceTap >= RETAP_FRAMES &&
                engine::UiQueries::FindActive("PlayButton")) {
                engine::InputEvent tap;
                tap.type = engine::InputEvent::Type::Tap;
                tap.target = "PlayButton";
                _world->PushEvent(tap);
                sinceTap = 0;
            }
            ++sinceTap;
            Step();
        }
        return HoldingReady();
    }

    // The controller holds a knife and its guide is fully shown: a throw now is a player's throw.
    bool HoldingReady() const {
        GameController* gc = controller();
        if (!gc || gc->state != GameController::State::Playing || !gc->isHolding()) return false;
        KnifeGuide* guide = gc->knifeGuide.Get();
        return guide && guide->alpha() >= 1;
    }

    // A copy of the controller's knife template at the thrower's place, turned
    // by `yaw` degrees and thrown for `duration` seconds. A knife marked
    // `multiplied` passes multipliers without being copied.
    Knife* Throw(float yaw, float duration, bool multiplied = false) {
        GameController* gc = controller();
        if (!gc || !gc->knifePrefab) throw std::logic_error("PlaySession: no controller to throw for");
        engine::GameObject* copy = _world->Instantiate(gc->knifePrefab->gameObject(), engine::Vector3{0, 1.5f, 0},
                                                       engine::Quaternion::Euler(0, yaw, 0));
        Knife* knife = copy->GetComponent<Knife>();
        knife->multiplied = multiplied;
        knife->Fly(duration);
        ++_thrown;
        return knife;
    }

    // Throws knives of the spray (SprayYaw) for `duration` seconds until
    // `target` would be in flight, at most `maxThrows` of them; `flying` is
    // the count now (FlyingKnives). Returns the number thrown.
    int TopUp(int flying, int target, int maxThrows, float duration) {
        const int n = std::clamp(target - flying, 0, maxThrows);
        for (int i = 0; i < n; ++i) Throw(SprayYaw(_thrown), duration);
        return n;
    }

    // The knife in the controller's hand (aiming, not thrown), or nullptr.
    Knife* HeldKnife() const {
        const engine::Scene* scene = _world->activeScene();
        if (!scene) return nullptr;
        for (const auto& root : scene->roots())
            if (root->CompareTag("Player"))
                if (Knife* k = root->GetComponent<Knife>();
                    k && !k->IsDestroyRequested() && k->state == Knife::State::Aiming)
                    return k;
        return nullptr;
    }

    // Turns the knife in the hand to `yaw` degrees and has the controller throw it.
    void AimAndThrow(float yaw) {
        if (Knife* held = HeldKnife()) held->transform().SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
        if (GameController* gc = controller()) gc->ThrowKnife();
    }

    // Knives in flight among the active scene's roots (walks the roots; no allocation).
    int FlyingKnives() const {
        const engine::Scene* scene = _world->activeScene();
        if (!scene) return 0;
        int count = 0;
        for (const auto& root : scene->roots())
            if (root->CompareTag("Player"))
                if (const Knife* k = root->GetComponent<Knife>();
                    k && !k->IsDestroyRequested() && k->state == Knife::State::Flying)
                    ++count;
        return count;
    }

    // The multipliers of the current level, found once after StartLevel.
    // Knives (roots tagged "Player") made since the last call, told apart by
    // their instance ids, which are never reused; a knife made and destroyed
    // between two calls is missed. Walks the roots; no allocation.
    int NewKnives() {
        const engine::Scene* scene = _world->activeScene();
        if (!scene) return 0;
        int count = 0;
        std::uint64_t newest = _newestKnife;
        for (const auto& root : scene->roots())
            if (root->GetInstanceId() > _newestKnife && root->CompareTag("Player") && root->GetComponent<Knife>()) {
                ++count;
                newest = std::max(newest, root->GetInstanceId());
            }
        _newestKnife = newest;
        return count;
    }

    std::vector<engine::Ref<Multiplier>> FindMultipliers() const {
        std::vector<engine::Ref<Multiplier>> out;
        for (Multiplier* m : _world->FindObjectsOfType<Multiplier>()) out.emplace_back(m);
        return out;
    }

    // Knives thrown by Throw so far.
    long long thrown() const { return _thrown; }

    static std::size_t LiveObjects() { return engine::ObjectRegistry::LiveCount(); }
    static std::size_t DelayedCalls() { return Frameworks::Core::DelayedCaller::tweens().size(); }
    int ActiveTweens() const { return _world->tweens().ActiveTweenCount(); }

    // The twenty shipped levels (assets/levels), in play order.
    static std::vector<LevelData> AssetLevels() {
        auto loaded = LevelCatalog::LoadFolder(LevelCatalog::DefaultFolder());
        if (!loaded) throw std::runtime_error("PlaySession: " + loaded.Error());
        return std::move(loaded).Value().levels;
    }

    // One shipped level by file name ("12.json"), with a stock of `knives`.
    static LevelData AssetLevel(const std::string& name, int knives) {
        for (LevelData& level : AssetLevels())
            if (level.name == name || level.name == name + ".json") {
                level.knifeCount = knives;
                return level;
            }
        throw std::runtime_error("PlaySession: no level " + name);
    }

    // Adds an object of `type` at `position` to a level.
    static LevelObjectData& AddObject(LevelData& level, const char* type, engine::Vector3 position) {
        LevelObjectData& o = level.objects.emplace_back();
        o.type = type;
        o.position = position;
        return o;
    }

    // A hostile range: an arena of 44 x 64 units walled on all four sides with `multipliers`
    // gates in staggered rows (a knife leaving one at +-30 degrees crosses
    // the next rows), `targets` targets of the four kinds spread between
    // them, four moving walls, and one apple far above the range that no
    // knife reaches, so the level never counts as cleared.
    static LevelData HostileLevel(int multipliers, int targets) {
        LevelData level;
        level.name = "hostile";
        level.knifeCount = 1000000;
        level.knifeDuration = 4;
        auto add = [&level](const char* type, engine::Vector3 position) -> LevelObjectData& {
            return AddObject(level, type, position);
        };
        add("Obstacle", {-22, 1.5f, 28}).size = engine::Vector3{1, 2, 64};
        add("Obstacle", {22, 1.5f, 28}).size = engine::Vector3{1, 2, 64};
        add("Obstacle", {0, 1.5f, 60}).size = engine::Vector3{45, 2, 1};
        add("Obstacle", {0, 1.5f, -4}).size = engine::Vector3{45, 2, 1};
        for (int i = 0; i < 4; ++i) {
            LevelObjectData& wall =
                add("Obstacle",
                    {-14.0f + 8.0f * static_cast<float>(i % 2), 1.5f, 30.0f + 12.0f * static_cast<float>(i / 2)});
            wall.size = engine::Vector3{5, 2, 0.5f};
            wall.moving = true;
            wall.movingOffset = 20;
            wall.movingDuration = 3;
        }
        constexpr int PER_ROW = 8;
        for (int i = 0; i < multipliers; ++i) {
            const int row = i / PER_ROW, column = i % PER_ROW;
            const float x = -14.0f + 4.0f * static_cast<float>(column) + (row % 2 ? 2.0f : 0.0f);
            add("Multiplier", {x, 1.5f, 5.0f + 5.0f * static_cast<float>(row)});
        }
        static constexpr const char* KINDS[] = {"Apple", "Carrot", "Baloon", "SodaCan"};
        constexpr int TARGETS_PER_ROW = 20;
        for (int i = 0; i < targets; ++i) {
            const int row = i / TARGETS_PER_ROW, column = i % TARGETS_PER_ROW;
            const float x = -19.0f + 2.0f * static_cast<float>(column) + (row % 2 ? 1.0f : 0.0f);
            add(KINDS[i % 4], {x, 1.5f, 7.5f + 4.5f * static_cast<float>(row % 11)});
        }
        add("Apple", {0, 60, 20});
        return level;
    }

    // The throw directions of a spray: spread evenly over [-40, 40] degrees
    // by the golden ratio, the same sequence every run.
    static float SprayYaw(long long i) {
        const double f = std::fmod(static_cast<double>(i) * 0.6180339887498949, 1.0);
        return static_cast<float>(-40.0 + 80.0 * f);
    }

private:
    std::filesystem::path _dir;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::AudioSystem> _audio;
    long long _thrown = 0;
    std::uint64_t _newestKnife = 0;
};
