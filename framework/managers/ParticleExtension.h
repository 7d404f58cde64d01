#pragma once
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"

namespace Frameworks::Managers {

// One-line setters on a particle system, each changing one setting.
class ParticleExtension {
public:
    using ParticleSystem = engine::ParticleSystem;

    // Replaces the bursts with one burst of exactly `amount` particles at
    // time 0 (one cycle, 0.01 s interval), then emits one particle at once.
    static void Burst(ParticleSystem& particleSystem, int amount);
    static void EnableEmission(ParticleSystem& particleSystem, bool enabled);
    static void SetEmissionRateOverTime(ParticleSystem& particleSystem, int rate);
    static void SetRateOverTime(ParticleSystem& particleSystem, float rateOverTime);
    static void SetGravity(ParticleSystem& particleSystem, float gravity);
    // With includeChildren, also each direct child's particle system (one level).
    static void SetStartColor(ParticleSystem& particleSystem, engine::Color color, bool includeChildren);
    static void SetStartLifeTime(ParticleSystem& particleSystem, float startLifeTime);
    static void SetStartSpeedMultiplier(ParticleSystem& particleSystem, float multiplier);
    static void SetStopAction(ParticleSystem& particleSystem, ParticleSystem::StopAction stopAction);
    static void SetMaxParticles(ParticleSystem& particleSystem, int maxParticles);
    static void SetShapeType(ParticleSystem& particleSystem, ParticleSystem::ShapeType type);
    static void SetSimulationSpace(ParticleSystem& particleSystem, ParticleSystem::SimulationSpace simulationSpace);
};

} // namespace Frameworks::Managers
