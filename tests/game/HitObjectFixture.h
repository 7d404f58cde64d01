#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "app/EffectTemplates.h"
#include "app/GameTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/EffectBase.h"
#include "framework/managers/EffectManager.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Knife.h"
#include "support/RecordingSounds.h"
#include "support/WorldFixture.h"

// The flight yaws of the world's live knives in scene axes, degrees in
// -180..180, sorted.
inline std::vector<float> KnifeFlightYaws(engine::World& world) {
    std::vector<float> out;
    for (Knife* k : world.FindObjectsOfType<Knife>()) {
        const engine::Vector3 v = k->rigidBody->velocity();
        out.push_back(std::atan2(v.x, v.z) * 57.2957795f);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A world with a recording sound manager in which the game's own templates
// (app/GameTemplates, app/EffectTemplates) are placed: knives, targets,
// walls, gates and effects are the ones the game plays with.
class HitObjectFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        sounds = engine::GameObject::Create("Sounds")->AddComponent<RecordingSounds>();
    }

    // A copy of a template at a world position and yaw (under `parent` when
    // given); the second form returns the copy's component T.
    engine::GameObject* Place(const engine::GameObject& templ, engine::Vector3 position, float yaw = 0,
                              engine::GameObject* parent = nullptr) {
        return world->Instantiate(templ, position, engine::Quaternion::Euler(0, yaw, 0), parent);
    }
    template <class T>
    T* Place(const engine::GameObject& templ, engine::Vector3 position, float yaw = 0,
             engine::GameObject* parent = nullptr) {
        return Place(templ, position, yaw, parent)->GetComponent<T>();
    }
    // The game's knife template, made once per test.
    engine::GameObject* KnifeTemplate() {
        if (!_knifeTemplate) _knifeTemplate = GameTemplates::MakeKnife();
        return _knifeTemplate;
    }
    Knife* MakeKnife(engine::Vector3 position = {0, 1.5f, 0}, float yaw = 0) {
        return Place<Knife>(*KnifeTemplate(), position, yaw);
    }
    // The game's wall (a solid, bouncy obstacle) of the given size, its face
    // toward -z before rotation, on the obstacle layer unless another is named.
    engine::GameObject* MakeWall(engine::Vector3 position, engine::Vector3 size, float yaw = 0,
                                 const char* layer = GameTemplates::OBSTACLE_LAYER) {
        engine::GameObject* g = Place(*GameTemplates::MakeObstacle(size), position, yaw);
        g->layer = engine::Layers::Register(layer);
        return g;
    }
    // An effect manager holding the game's effect templates.
    Frameworks::Managers::EffectManager* InstallEffects() {
        engine::GameObject* g = engine::GameObject::Create("Effects");
        g->SetActive(false);
        auto* effects = g->AddComponent<Frameworks::Managers::EffectManager>();
        for (engine::GameObject* t : {EffectTemplates::MakeMetalHitEffect(), EffectTemplates::MakeCoinGetEffect()})
            effects->effectPrefabs.emplace_back(t->GetComponent<Frameworks::Managers::EffectBase>());
        g->SetActive(true);
        return effects;
    }
    // The instances of a named effect that are playing now.
    std::vector<Frameworks::Managers::EffectBase*> Playing(const char* name) {
        std::vector<Frameworks::Managers::EffectBase*> out;
        for (const auto& e : Frameworks::Managers::EffectManager::Instance->FindEffectHolderByName(name)->instances)
            if (e && e->gameObject().activeSelf()) out.push_back(e.Get());
        return out;
    }
    // An untagged dynamic box, for "anything but a knife".
    engine::GameObject* MakeStranger(engine::Vector3 position, engine::Vector3 velocity) {
        engine::GameObject* g = engine::GameObject::Create("Stranger");
        g->transform().SetPosition(position);
        auto* body = g->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(engine::Rigidbody::CollisionDetectionMode::Continuous);
        g->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        body->SetVelocity(velocity);
        return g;
    }
    int KnivesAlive() const { return static_cast<int>(world->FindObjectsOfType<Knife>().size()); }

    RecordingSounds* sounds = nullptr;

private:
    engine::GameObject* _knifeTemplate = nullptr;
};
