#pragma once
#include <span>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/particles/MinMaxValue.h"
#include "engine/particles/Particle.h"

namespace engine {

// A CPU particle emitter on a game object. Its particles live in a pool
// sized once to main.maxParticles (again only when that setting changes),
// so simulating allocates nothing. Each frame the component ages, moves and
// emits its own particles with the game delta; child systems are stepped by
// their own components. Randomness comes from the engine's seeded stream for
// effects (Random::EffectSource), so an effect never shifts the game's draws.
// An inactive or disabled system holds no particles and ignores Play and Emit.
class ParticleSystem : public Behaviour {
public:
    enum class SimulationSpace { Local = 0, World = 1 };
    // What the system does once it and every child system have finished
    // (emission over and no particle left).
    enum class StopAction { None = 0, Disable = 1 };
    enum class ShapeType { Sphere = 0, Cone = 1, Box = 2 };
    enum class StopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

    // Units per second squared, scaled by main.gravityModifier.
    static constexpr float GRAVITY = 9.81f;
    // Shorter durations are treated as this (seconds), so a cycle always ends.
    static constexpr float MIN_DURATION = 0.05f;

    struct MainModule {
        float duration = 5; // seconds of one emission cycle
        bool looping = true;
        MinMaxFloat startLifetime = 5;
        MinMaxFloat startSpeed = 5; // units per second along the shape's direction
        float startSpeedMultiplier = 1;
        MinMaxFloat startSize = 1;
        MinMaxColor startColor = Color::White();
        float gravityModifier = 0;
        int maxParticles = 1000; // below 0 counts as 0
        SimulationSpace simulationSpace = SimulationSpace::Local;
        bool playOnAwake = true; // plays whenever the component is enabled
        StopAction stopAction = StopAction::None;
    };

    // `minCount`..`maxCount` particles (both included) at `time` seconds into
    // each cycle, then `cycleCount` - 1 more times every `repeatInterval` s.
    struct Burst {
        float time = 0;
        int minCount = 30;
        int maxCount = 30;
        int cycleCount = 1; // below 1 counts as 1
        float repeatInterval = 0.01f;
    };

    struct EmissionModule {
        bool enabled = true;
        MinMaxFloat rateOverTime = 10; // particles per second, drawn each frame
        std::vector<Burst> bursts;
    };

    // Where particles start, in the system's local axes: a sphere around the
    // origin (moving outward), a cone's base disk in the XY plane (moving
    // along +z, spread up to `angle` degrees), or a box (moving along +z).
    struct ShapeModule {
        ShapeType shapeType = ShapeType::Cone;
        float radius = 1;
        float angle = 25;
        Vector3 boxSize{1, 1, 1};
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;

    ParticleSystem() = default;
    // A copy takes the settings only: it starts stopped, with no particles.
    ParticleSystem(const ParticleSystem& other);

    // Starts emitting from the start of a cycle; a system already playing
    // carries on unchanged. With children, every active system below too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every live particle; emission state is kept.
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, whether playing or not, as far as
    // the pool has room.
    void Emit(int count);

    // Advances this system alone (not its children) by `deltaTime` seconds:
    // ages, moves and removes particles, then emits. OnFrame calls it.
    void Simulate(float deltaTime);

    // True from Play until the emission ends (a non-looping cycle over, or Stop).
    bool isPlaying() const { return _playing; }
    // Playing or holding particles; with children, any active system below too.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return _count; }
    // Seconds into the current emission cycle.
    float time() const { return static_cast<float>(_time); }

    // Copies up to out.size() live particles; returns how many were copied.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles with the given ones (at most maxParticles).
    void SetParticles(std::span<const Particle> in);
    // The live particles, in simulation space, for drawing. Valid until the
    // next change to the system.
    std::span<const Particle> particles() const { return {_pool.data(), static_cast<std::size_t>(_count)}; }

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    bool AliveSelf() const { return _playing || _count > 0; }
    void EnsurePool();
    void AdvanceEmission(double seconds);
    void EmitByRate(double seconds);
    void EmitBursts(double from, double to, bool includeEnd);
    void EmitParticles(int count);

    std::vector<Particle> _pool;
    int _count = 0;
    bool _playing = false;
    bool _wasAlive = false;
    double _time = 0;
    double _rateCarry = 0;
};

} // namespace engine
