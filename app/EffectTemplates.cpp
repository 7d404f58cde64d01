/*
 * Builds the effect templates from two shared steps: Burst adds a particle system that fires once,
 * and Pooled adds the component that has it reused. The Make functions differ only in the numbers
 * they pass.
 */
#include "app/EffectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/managers/EffectBase.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using Frameworks::Managers::EffectBase;

namespace {

ParticleSystem& Burst(GameObject& g, int count, float lifetime, float speed, float size, Color a, Color b,
                      float gravity) {
    auto* ps = g.AddComponent<ParticleSystem>();
    ps->main.duration = lifetime;
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    // The given lifetime, speed and size are upper ends: 0.45 seconds means 0.27 to 0.45, and a
    // speed of 12 means 6 to 12.
    ps->main.startLifetime = engine::MinMaxFloat::Between(lifetime * 0.6f, lifetime);
    ps->main.startSpeed = engine::MinMaxFloat::Between(speed * 0.5f, speed);
    ps->main.startSize = engine::MinMaxFloat::Between(size * 0.5f, size);
    ps->main.startColor = engine::MinMaxColor::Between(a, b);
    ps->main.gravityModifier = gravity;
    // Twice the burst leaves room for a second one while the first is still alive.
    ps->main.maxParticles = count * 2;
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    // A finished effect is switched off, not destroyed, so its pool can play it again.
    ps->main.stopAction = ParticleSystem::StopAction::Disable;
    // With no steady rate, the particles come from the burst alone.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleSystem::Burst{0, count, count, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystem::ShapeType::Sphere;
    ps->shape.radius = 0.15f;
    return *ps;
}

EffectBase& Pooled(GameObject& g, int amount) {
    auto* effect = g.AddComponent<EffectBase>();
    effect->effectGenerateMethod = EffectBase::EffectGenerateMethod::Pool;
    effect->instanceAmount = amount;
    return *effect;
}

} // namespace

GameObject* EffectTemplates::MakeMetalHitEffect() {
    GameObject* g = GameObject::CreateTemplate("MetalHitEffect");
    // A spray of hot sparks, white to orange, that the rebound throws wide.
    Burst(*g, 44, 0.45f, 12, 0.2f, Color{1, 1, 0.85f}, Color{1, 0.5f, 0.1f}, 1.5f);
    Pooled(*g, 6);
    return g;
}

GameObject* EffectTemplates::MakeCoinGetEffect() {
    GameObject* g = GameObject::CreateTemplate("CoinGetEffect");
    // The negative gravity makes the gold drift up, where the sparks fall.
    Burst(*g, 30, 0.6f, 5, 0.25f, Color{1, 0.85f, 0.1f}, Color{1, 1, 0.55f}, -0.3f);
    Pooled(*g, 4);
    return g;
}
