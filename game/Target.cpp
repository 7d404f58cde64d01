#include "game/Target.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/SoundManager.h"

using engine::Random;

void Target::Explode() {}

void Target::OnCreate() { engine::Trace::ObjectLife("create", gameObject().name); }

void Target::OnDestroyed() {
    // The scheduled removal of a flying piece goes with its target.
    Frameworks::Core::DelayedCaller::KillOf(this);
    engine::Trace::ObjectLife("destroy", gameObject().name);
}

void Target::OnTriggerEnter(engine::Collider& other) {
    // Two knives can enter in the same physics step; only the first one counts.
    if (_isCleared || !other.gameObject().CompareTag("Player")) return;
    _isCleared = true;
    if (engine::BoxCollider* trigger = collider.Get()) trigger->SetEnabled(false);
    Explode();
    if (Events::OnTargetClear.HasSubscribers()) Events::OnTargetClear.Invoke(this);
}

void Target::BreakOff(engine::Rigidbody* piece, engine::ParticleSystem* effect, float pieceLifetime) {
    if (piece) {
        piece->SetIsKinematic(false);
        piece->SetVelocity(Random::insideUnitSphere() * 5.0f + engine::Vector3{0, 10, 0});
        piece->SetAngularVelocity(Random::insideUnitSphere() * 100.0f);
    }
    if (effect) effect->Play();
    // The draws are made in this order (volume, then pitch) so a seed replays the same sounds.
    const float volume = Random::Range(0.6f, 1.0f);
    const float pitch = Random::Range(0.8f, 1.2f);
    PlaySoundIfAny("SplashShort", volume, pitch);
    if (!piece) return;
    engine::Ref<engine::GameObject> pieceObject(&piece->gameObject());
    Frameworks::Core::DelayedCaller::DelayedCall(
        this, pieceLifetime,
        [pieceObject] {
            if (engine::GameObject* g = pieceObject.Get()) engine::Destroy(g);
        },
        true, false, false);
}

void Target::PlaySoundIfAny(const char* soundName, float volume, float pitch) const {
    if (auto* sounds = soundManager()) sounds->PlaySound(soundName, volume, pitch, true);
}
