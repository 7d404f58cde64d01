/*
 * Writes settings straight into a particle system's emission, main and shape groups. The methods
 * keep no state and need no order among themselves, but where two write the same field the later
 * call wins. Burst also emits, and SetStartColor can reach other systems.
 */
#include "framework/managers/ParticleExtension.h"
#include "engine/core/GameObject.h"

namespace Frameworks::Managers {

// Earlier bursts are lost. Passing `amount` as both the lowest and highest count leaves no random
// spread: 20 gives 20 to 20.
void ParticleExtension::Burst(ParticleSystem& particleSystem, int amount) {
    auto& bursts = particleSystem.emission.bursts;
    bursts.clear();
    bursts.push_back({0.0f, amount, amount, 1, 0.01f});
    particleSystem.Emit(1);
}

// Flips only the flag; the rate and the bursts keep their values for when emission is enabled
// again.
void ParticleExtension::EnableEmission(ParticleSystem& particleSystem, bool enabled) {
    particleSystem.emission.enabled = enabled;
}

// Sets the same field as SetRateOverTime, which is the one to use for a fractional rate such as
// 0.5.
void ParticleExtension::SetEmissionRateOverTime(ParticleSystem& particleSystem, int rate) {
    particleSystem.emission.rateOverTime = static_cast<float>(rate);
}

void ParticleExtension::SetRateOverTime(ParticleSystem& particleSystem, float rateOverTime) {
    particleSystem.emission.rateOverTime = rateOverTime;
}

void ParticleExtension::SetGravity(ParticleSystem& particleSystem, float gravity) {
    particleSystem.main.gravityModifier = gravity;
}

void ParticleExtension::SetStartColor(ParticleSystem& particleSystem, engine::Color color, bool includeChildren) {
    particleSystem.main.startColor = color;
    if (!includeChildren) return;
    // A child without a particle system is passed over, and its own children are not searched.
    for (const auto& child : particleSystem.gameObject().children())
        if (auto* ps = child->GetComponent<ParticleSystem>()) ps->main.startColor = color;
}

void ParticleExtension::SetStartLifeTime(ParticleSystem& particleSystem, float startLifeTime) {
    particleSystem.main.startLifetime = startLifeTime;
}

void ParticleExtension::SetStartSpeedMultiplier(ParticleSystem& particleSystem, float multiplier) {
    particleSystem.main.startSpeedMultiplier = multiplier;
}

void ParticleExtension::SetStopAction(ParticleSystem& particleSystem, ParticleSystem::StopAction stopAction) {
    particleSystem.main.stopAction = stopAction;
}

void ParticleExtension::SetMaxParticles(ParticleSystem& particleSystem, int maxParticles) {
    particleSystem.main.maxParticles = maxParticles;
}

void ParticleExtension::SetShapeType(ParticleSystem& particleSystem, ParticleSystem::ShapeType type) {
    particleSystem.shape.shapeType = type;
}

void ParticleExtension::SetSimulationSpace(ParticleSystem& particleSystem,
                                           ParticleSystem::SimulationSpace simulationSpace) {
    particleSystem.main.simulationSpace = simulationSpace;
}

} // namespace Frameworks::Managers
