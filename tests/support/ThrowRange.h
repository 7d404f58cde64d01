#pragma once
#include <cstdint>
#include <vector>
#include "app/AimPlanner.h"
#include "app/GameTemplates.h"
#include "app/LevelBuilder.h"
#include "app/LevelData.h"
#include "app/WallWatcher.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/Knife.h"
#include "game/Level.h"
#include "game/Target.h"

// A level's objects in a bare world (physics, no screens, no flow) where
// many knives fly at once, each marked with the throw it came from. Knives
// pass through one another, so each throw flies as it would alone; the
// targets are kept whole (their Target behaviour is taken off), so every
// throw that reaches a target is seen, and their trigger colliders stay on.
// Knives are thrown from inside the frame, as the game throws on a release,
// so they start as the game's do. A wall watcher follows the sliding walls
// as the bot's does.
class ThrowRange {
public:
    // Carried by a thrown knife and, being copied with it, by a gate's copies.
    class Mark : public engine::Behaviour {
    public:
        int index = -1;
    };
    // Sits on a target and notes the throws whose knives enter it.
    class Recorder : public engine::Behaviour {
    public:
        int target = 0;
        std::vector<std::uint64_t>* hits = nullptr;
        void OnTriggerEnter(engine::Collider& other) override {
            const Mark* mark = other.gameObject().GetComponent<Mark>();
            if (!mark || !hits || mark->index < 0) return;
            if (static_cast<std::size_t>(mark->index) >= hits->size()) hits->resize(mark->index + 1, 0);
            (*hits)[static_cast<std::size_t>(mark->index)] |= std::uint64_t{1} << target;
        }
    };

    // Throws the knives asked for, in its per-frame step.
    class Thrower : public engine::Behaviour {
    public:
        engine::GameObject* knife = nullptr;
        float flightTime = 1;
        std::vector<std::pair<int, float>> queued; // throw index, yaw
        void OnFrame() override {
            for (auto [index, yaw] : queued) {
                engine::GameObject* g = engine::World::Current().Instantiate(*knife, engine::Vector3{0, 1.5f, 0},
                                                                             engine::Quaternion::Euler(0, yaw, 0));
                g->AddComponent<Mark>()->index = index;
                g->GetComponent<Knife>()->Fly(flightTime);
            }
            queued.clear();
        }
    };

    // Builds the level in the current world and steps one frame, so sliding
    // walls have begun their slide.
    explicit ThrowRange(const LevelData& level) {
        engine::World& world = engine::World::Current();
        _thrower = engine::GameObject::Create("Thrower")->AddComponent<Thrower>();
        _thrower->knife = GameTemplates::MakeKnife();
        _thrower->flightTime = level.knifeDuration;
        LevelBuilder builder;
        source = builder.BuildTemplate(level);
        root = world.Instantiate(*source);
        for (Target* t : root->GetComponentsInChildren<Target>()) {
            auto* recorder = t->gameObject().AddComponent<Recorder>();
            recorder->target = targets++;
            recorder->hits = &_hits;
            world.Destroy(t);
        }
        Frames(1);
    }

    // Steps the world, following the sliding walls.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::World::Current().StepFrames(1);
            walls.Observe(root->GetComponent<Level>(), source->GetComponent<Level>());
        }
    }
    // The bot's flight model of the level as it stands now; a knife thrown
    // now first moves at its step FIRST_STEP.
    FlightModel Model(float flightTime) const {
        FlightModel model = AimPlanner::ModelOf({0, 1.5f, 0}, flightTime, walls);
        for (const Recorder* r : root->GetComponentsInChildren<Recorder>())
            model.targets.push_back(AimPlanner::GroundRect(*r, r->GetComponent<engine::BoxCollider>()));
        model.Prepare();
        return model;
    }

    // Throws a knife from the hand's place, facing `yaw` degrees, in the next frame.
    int Throw(float yaw) {
        _thrower->queued.emplace_back(_throws, yaw);
        return _throws++;
    }
    // Steps until no knife is left.
    void Settle() {
        Frames(1);
        for (int i = 0; i < 60 * 30 && Knife::LiveCount() > 0; ++i) Frames(1);
    }
    // Targets (bit i: the level's i-th target in file order) throw `index` went through.
    std::uint64_t Hits(int index) const {
        return static_cast<std::size_t>(index) < _hits.size() ? _hits[static_cast<std::size_t>(index)] : 0;
    }

    // Thrown in the next frame, a knife first moves in the one after.
    static constexpr int FIRST_STEP = 1;
    int targets = 0;
    engine::GameObject* source = nullptr; // the level's template
    engine::GameObject* root = nullptr; // its copy in play
    WallWatcher walls;

private:
    Thrower* _thrower = nullptr;
    std::vector<std::uint64_t> _hits;
    int _throws = 0;
};
