#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/managers/EffectBase.h"
#include "framework/managers/EffectManager.h"
#include "framework/managers/SoundManager.h"
#include "support/WorldFixture.h"

// Records the clip plays an effect asks of the sound manager, with the game
// time of each.
class RecordingSoundManager : public Frameworks::Managers::Sounds::SoundManager {
public:
    struct Play {
        std::string clip;
        float volume, pitch;
        bool preventDuplicate;
        double time;
    };
    using SoundManager::PlaySound;
    // No streams: the plays are only recorded.
    void OnFirstFrame() override {}
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch,
                   bool preventDuplicate) override {
        plays.push_back({clip ? clip->name : "", volume, pitch, preventDuplicate, engine::Time::time()});
    }
    std::vector<Play> plays;
};

// A world with effect templates and a manager built from them.
class EffectFixture : public WorldFixture {
protected:
    using EffectBase = Frameworks::Managers::EffectBase;
    using EffectManager = Frameworks::Managers::EffectManager;
    using Method = EffectBase::EffectGenerateMethod;
    using ParticleSystem = engine::ParticleSystem;

    // A template whose root bursts 5 short-lived particles once and whose
    // systems do not start by themselves; `childSystems` direct children
    // carry a system each.
    EffectBase* MakeTemplate(const std::string& name, Method method, int amount = 10, int childSystems = 0) {
        engine::GameObject* g = engine::GameObject::CreateTemplate(name);
        ConfigureSystem(*g->AddComponent<ParticleSystem>());
        for (int i = 0; i < childSystems; ++i)
            ConfigureSystem(
                *engine::GameObject::Create(name + "Child" + std::to_string(i), g)->AddComponent<ParticleSystem>());
        auto* e = g->AddComponent<EffectBase>();
        e->effectGenerateMethod = method;
        e->instanceAmount = amount;
        return e;
    }

    static void ConfigureSystem(ParticleSystem& ps) {
        ps.main.playOnAwake = false;
        ps.main.looping = false;
        ps.main.duration = 0.5f;
        ps.main.startLifetime = 0.3f;
        ps.main.startSpeed = 0;
        ps.emission.rateOverTime = 0;
        ps.emission.bursts = {{0, 5, 5, 1, 0.01f}};
    }

    // The manager's object is built inactive so its settings are in place
    // before its creation step runs; `before` may add children to it.
    EffectManager* MakeManager(std::vector<engine::Ref<EffectBase>> templates,
                               const std::function<void(engine::GameObject&)>& before = {}) {
        engine::GameObject* g = engine::GameObject::Create("EffectManager");
        g->SetActive(false);
        auto* m = g->AddComponent<EffectManager>();
        m->effectPrefabs = templates;
        if (before) before(*g);
        g->SetActive(true);
        return m;
    }

    RecordingSoundManager* MakeSoundManager() {
        return engine::GameObject::Create("SoundManager")->AddComponent<RecordingSoundManager>();
    }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
        const float samples[4] = {0, 0.5f, -0.5f, 0};
        return engine::AudioClip::FromFloat(name, samples, 44100);
    }

    // Every game object of every loaded scene.
    int ObjectCount() const {
        int n = 0;
        std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& g) {
            ++n;
            for (const auto& c : g.children()) walk(*c);
        };
        for (engine::Scene* s : world->LoadedScenes())
            for (const auto& root : s->roots()) walk(*root);
        return n;
    }
};
