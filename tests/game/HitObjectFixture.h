#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/DelayedCaller.h"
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

// A world with a recording sound manager and builders for physical knives
// and walls, in the same shape as the game's templates.
class HitObjectFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        sounds = engine::GameObject::Create("Sounds")->AddComponent<RecordingSounds>();
    }

    // A knife template like the game's: tagged "Player", a dynamic body
    // without gravity, a solid bouncy box, a spinning blade child.
    engine::GameObject* KnifeTemplate() {
        if (_knifeTemplate) return _knifeTemplate;
        const int layer = engine::Layers::Register("Knife");
        engine::PhysicsWorld::For(*world).IgnoreLayerCollision(layer, layer);
        engine::GameObject* g = engine::GameObject::CreateTemplate("Knife");
        g->tag = "Player";
        g->layer = layer;
        auto* knife = g->AddComponent<Knife>();
        auto* body = g->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(engine::Rigidbody::CollisionDetectionMode::Continuous);
        body->SetConstraints(engine::Rigidbody::FreezeRotation | engine::Rigidbody::FreezePositionY);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->SetSize({0.3f, 0.1f, 0.8f});
        box->SetMaterial(Bouncy());
        knife->rigidBody = body;
        knife->collider = box;
        knife->body = &engine::GameObject::Create("Body", g)->transform();
        auto* trail = engine::GameObject::Create("Trail", g)->AddComponent<engine::SpriteRenderer>();
        trail->color = TRAIL_COLOR;
        knife->trail = trail;
        return _knifeTemplate = g;
    }
    Knife* MakeKnife(engine::Vector3 position = {0, 1.5f, 0}, float yaw = 0) {
        engine::GameObject* copy = world->Instantiate(*KnifeTemplate(), position, engine::Quaternion::Euler(0, yaw, 0));
        return copy->GetComponent<Knife>();
    }
    // A solid wall on the given layer, its face toward -z before rotation.
    engine::GameObject* MakeWall(engine::Vector3 position, engine::Vector3 size, float yaw = 0,
                                 const char* layer = "Obstacle") {
        engine::GameObject* g = engine::GameObject::Create("Wall");
        g->layer = engine::Layers::Register(layer);
        g->transform().SetPosition(position);
        g->transform().SetEulerAngles({0, yaw, 0});
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetMaterial(Bouncy());
        return g;
    }
    static constexpr engine::Color TRAIL_COLOR{0.2f, 0.4f, 0.6f, 1};

    static engine::PhysicMaterial Bouncy() {
        engine::PhysicMaterial m;
        m.bounciness = 1;
        m.dynamicFriction = m.staticFriction = 0;
        m.bounceCombine = engine::PhysicMaterial::Combine::Maximum;
        m.frictionCombine = engine::PhysicMaterial::Combine::Minimum;
        return m;
    }
    // An effect manager with one-instance effects of the game's two names.
    Frameworks::Managers::EffectManager* InstallEffects() {
        engine::GameObject* g = engine::GameObject::Create("Effects");
        g->SetActive(false);
        auto* effects = g->AddComponent<Frameworks::Managers::EffectManager>();
        for (const char* name : {"MetalHitEffect", "CoinGetEffect"}) {
            engine::GameObject* t = engine::GameObject::CreateTemplate(name);
            auto* ps = t->AddComponent<engine::ParticleSystem>();
            ps->main.playOnAwake = false;
            ps->main.looping = false;
            auto* effect = t->AddComponent<Frameworks::Managers::EffectBase>();
            effect->effectGenerateMethod = Frameworks::Managers::EffectBase::EffectGenerateMethod::Singleton;
            effects->effectPrefabs.emplace_back(effect);
        }
        g->SetActive(true);
        return effects;
    }
    // The one instance of a named effect, as installed above.
    Frameworks::Managers::EffectBase& Effect(const char* name) {
        return *Frameworks::Managers::EffectManager::Instance->FindEffectHolderByName(name)->instances.at(0);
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
