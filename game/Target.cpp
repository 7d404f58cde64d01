#include "game/Target.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/SoundManager.h"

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

void Target::PlaySoundIfAny(const char* soundName, float volume, float pitch) const {
    if (auto* sounds = soundManager()) sounds->PlaySound(soundName, volume, pitch, true);
}
