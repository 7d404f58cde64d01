#pragma once
#include <memory>
#include <vector>
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace Frameworks::Managers {

// The root component of an effect template, whose object carries the
// effect's main particle system. An instance prepares itself once when it
// comes into existence (and hides); Play shows it and starts its particles;
// when the root system and its children have finished, the object
// deactivates itself and keeps its last pose, scale and colour.
class EffectBase : public engine::Behaviour {
public:
    enum class EffectGenerateMethod { Singleton = 0, Pool = 1, Clone = 2 };
    enum class EffectBehaviour { None = 0, MoveToTarget = 1 };

    EffectGenerateMethod effectGenerateMethod = EffectGenerateMethod::Clone;
    // MoveToTarget while the particles are being pulled toward a target.
    EffectBehaviour effectBehavoiur = EffectBehaviour::None;
    // Instances made for the Pool method.
    int instanceAmount = 10;
    bool playAudio = false;
    std::shared_ptr<engine::AudioClip> audioClip;
    // Seconds of game time between the effect's start and its sound.
    float audioDelay = 0;
    bool preventAudioDuplicate = true;

    EffectBase() = default;
    // A copy takes the settings; it prepares itself from its own object.
    EffectBase(const EffectBase& other);

    // Local scale becomes the prepared scale times `scale` (never compounds).
    void SetScale(float scale);
    // The start colour of every system in the effect's list becomes `color`.
    void SetColor(engine::Color color);

    // Shows the effect and ends any pull. -1 plays every system below as
    // authored; any other count emits count - 1 particles from the root at
    // once and, when the effect has child systems, starts every listed one.
    // Then schedules the sound.
    void Play(int count);
    // Schedules the clip on the sound manager after audioDelay (killable,
    // no owner): DelayedCaller::KillEvery drops a pending sound.
    void PlaySound();
    // Pulls the root system's live particles toward `target` (simulation
    // space) each frame, by a fraction rising 0 to 1 over `duration` s
    // (in-sine), until the next Play.
    void MoveToTarget(engine::Vector3 target, float duration);
    // A prepared copy of this object at world (9999, 9999, 0), at the scene
    // root; nothing destroys it.
    EffectBase& Clone();

    // The root system followed by those of the direct children, as prepared.
    const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystems() const { return particleSystems; }
    engine::Vector3 InitialScale() const { return initialScale; }
    bool IsPrepared() const { return _prepared; }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

protected:
    // Preparation: prepared scale, particle systems, stop action, hidden.
    virtual void Prepare();
    // Clean-up when destroyed; nothing in the base.
    virtual void CleanUp() {}

    engine::ParticleSystem::MainModule* mainModule() const;
    engine::ParticleSystem::EmissionModule* emissionModule() const;

private:
    void PullParticles();

    engine::Ref<engine::ParticleSystem> particleSystem;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    engine::Vector3 target;
    float targetLerp = 0;
    engine::Vector3 initialScale;
    // Room for the root system's particles while pulling, sized at
    // preparation (again only if the root's cap grows).
    std::vector<engine::Particle> _pullBuffer;
    engine::Tween _pullTween;
    bool _prepared = false;
};

} // namespace Frameworks::Managers
