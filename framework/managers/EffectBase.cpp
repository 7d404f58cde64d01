/*
 * Prepares, copies, plays and steers one particle effect. Prepare must run before anything else,
 * because it records the scale and collects the systems that the other methods work on; it is
 * reached from OnCreate or, for a hidden copy, from Clone. MoveToTarget only starts a tween on
 * targetLerp and sets the behaviour, and OnFrame then uses both each frame to shift the live
 * particles until Play resets the behaviour.
 */
#include "framework/managers/EffectBase.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/SoundManager.h"

namespace Frameworks::Managers {

using engine::ParticleSystem;

// The prepared scale, system list, buffer, tween and _prepared flag are left at their defaults, so
// a copy of a prepared effect in mid-pull starts unprepared and idle.
EffectBase::EffectBase(const EffectBase& other)
    : Behaviour(other),
      effectGenerateMethod(other.effectGenerateMethod),
      effectBehavoiur(EffectBehaviour::None),
      instanceAmount(other.instanceAmount),
      playAudio(other.playAudio),
      audioClip(other.audioClip),
      audioDelay(other.audioDelay),
      preventAudioDuplicate(other.preventAudioDuplicate) {}

void EffectBase::OnCreate() {
    // Clone may have prepared this copy before the engine creates it. A second run would hide the
    // effect again and take its current scale as the prepared one.
    if (!_prepared) Prepare();
}

void EffectBase::OnDestroyed() { CleanUp(); }

void EffectBase::Prepare() {
    _prepared = true;
    initialScale = transform().localScale();
    particleSystem = GetComponent<ParticleSystem>();
    particleSystems.clear();
    if (particleSystem) {
        // The root goes in first; without one, the list holds only the children's systems.
        particleSystems.push_back(particleSystem);
    } else {
        engine::Log::Error("[EffectBase] The effect '" + gameObject().name + "' has no particle system on its root.");
    }
    for (const auto& child : gameObject().children())
        if (auto* ps = child->GetComponent<ParticleSystem>()) particleSystems.emplace_back(ps);
    if (particleSystem) {
        particleSystem->main.stopAction = ParticleSystem::StopAction::Disable;
        // A negative cap counts as 0, because casting it to an unsigned size would give a huge
        // number.
        _pullBuffer.resize(static_cast<std::size_t>(std::max(particleSystem->main.maxParticles, 0)));
    }
    gameObject().SetActive(false);
}

ParticleSystem::MainModule* EffectBase::mainModule() const {
    ParticleSystem* ps = particleSystem.Get();
    // Null when the root has no particle system, so callers must check.
    return ps ? &ps->main : nullptr;
}

ParticleSystem::EmissionModule* EffectBase::emissionModule() const {
    ParticleSystem* ps = particleSystem.Get();
    return ps ? &ps->emission : nullptr;
}

EffectBase& EffectBase::Clone() {
    EffectBase* copy = engine::Instantiate(*this);
    if (!copy) throw std::runtime_error("[EffectBase] The copy of '" + gameObject().name + "' has no EffectBase.");
    copy->transform().SetPosition({9999, 9999, 0});
    // A copy of a hidden instance is made hidden, so the engine has not
    // created it yet; it is prepared here all the same.
    if (!copy->_prepared) copy->Prepare();
    return *copy;
}

// An effect prepared at scale 2 goes to 3 with SetScale(1.5), and back to 2 with SetScale(1).
void EffectBase::SetScale(float scale) { transform().SetLocalScale(initialScale * scale); }

void EffectBase::SetColor(engine::Color color) {
    for (const auto& ref : particleSystems)
        if (ParticleSystem* ps = ref.Get()) ps->main.startColor = color;
}

void EffectBase::Play(int count) {
    gameObject().SetActive(true);
    // This alone ends a pull, as OnFrame tests it. The tween may still be changing targetLerp, but
    // nothing acts on that value until the next MoveToTarget.
    effectBehavoiur = EffectBehaviour::None;
    if (ParticleSystem* root = particleSystem.Get()) {
        if (count == -1) {
            root->Play(true);
        } else {
            // With a count of 5 the root emits 4 particles here. If there are child systems, the
            // loop then starts each listed system by itself, the root included.
            root->Emit(count - 1);
            if (particleSystems.size() > 1)
                for (const auto& ref : particleSystems)
                    if (ParticleSystem* ps = ref.Get()) ps->Play(false);
        }
    }
    PlaySound();
}

void EffectBase::PlaySound() {
    if (!playAudio || !Sounds::SoundManager::Instance) return;
    // The call holds the clip, not the effect, so it stays safe if the
    // effect is destroyed before it fires.
    Core::DelayedCaller::DelayedCall(audioDelay,
                                     [clip = audioClip, prevent = preventAudioDuplicate] {
                                         // Looked up again when the call fires, as the manager may
                                         // have gone during the delay.
                                         if (auto* sound = Sounds::SoundManager::Instance.Get())
                                             sound->PlaySound(clip, 1, 1, prevent);
                                     },
                                     {.killable = true, .isLoop = false, .ignoreTimeScale = false});
}

void EffectBase::MoveToTarget(engine::Vector3 targetPosition, float duration) {
    target = targetPosition;
    effectBehavoiur = EffectBehaviour::MoveToTarget;
    // Reset before the tween is made, because the tween reads targetLerp as its start; after a
    // finished pull it would otherwise begin at 1.
    targetLerp = 0;
    // One pull at a time: an earlier animation would fight over targetLerp.
    _pullTween.Kill();
    // Written through this component, the animation dies with it; it has no owner.
    _pullTween = engine::World::Current()
                     .tweens()
                     .To(
                         *this, [](EffectBase& e) { return e.targetLerp; },
                         [](EffectBase& e, float v) { e.targetLerp = v; }, 1.0f, duration)
                     .SetEase(engine::Ease::InSine)
                     .SetTarget(nullptr);
}

void EffectBase::OnFrame() {
    if (effectBehavoiur == EffectBehaviour::MoveToTarget) PullParticles();
}

void EffectBase::PullParticles() {
    ParticleSystem* root = particleSystem.Get();
    if (!root) return;
    const std::size_t cap = static_cast<std::size_t>(std::max(root->main.maxParticles, 0));
    // Covers a root whose maxParticles was raised after preparation; the buffer never shrinks.
    if (_pullBuffer.size() < cap) _pullBuffer.resize(cap);
    const int n = root->GetParticles(_pullBuffer);
    const float t = std::clamp(targetLerp, 0.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
        engine::Vector3& p = _pullBuffer[static_cast<std::size_t>(i)].position;
        // Closes a fraction t of the gap that is left, not of the original distance. A particle 10
        // units away moves 1 unit at t = 0.1, then 1.8 of the remaining 9 at t = 0.2, and lands on
        // the target at t = 1. The steps add up per frame, so the path depends on the frame rate.
        p += (target - p) * t;
    }
    // Only the first n entries were filled this frame; those after them may be left from earlier
    // frames.
    root->SetParticles(std::span<const engine::Particle>(_pullBuffer.data(), static_cast<std::size_t>(n)));
}

} // namespace Frameworks::Managers
