/*
 * Rocks the head between two mirrored tilts from the first frame on; Explode hides the body, plays
 * a sound and an effect and schedules the destruction, and OnDestroyed ends the head's tweens.
 */
#include "game/Baloon.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "framework/core/DelayedCaller.h"

using engine::Random;

void Baloon::OnFirstFrame() { engine::StartRoutine(*this, Sway()); }

engine::Routine Baloon::Sway() {
    const float duration = Random::Range(0.4f, 0.5f);
    const float y = Random::Range(-5.0f, 5.0f);
    const float z = Random::Range(-5.0f, 5.0f);
    const engine::Vector3 tilts[2] = {{15, y, z}, {-15, -y, -z}};
    for (int side = 0;; side = 1 - side) {
        // Looked up again on each pass, since the head may have gone during the wait.
        if (engine::Transform* pivot = head.Get())
            engine::World::Current().tweens().Rotate(*pivot, tilts[side], duration).SetEase(engine::Ease::InOutSine);
        // Waits as long as the tween runs, so the opposite tilt starts when this one is due to
        // end.
        co_await engine::WaitForSeconds{duration};
    }
}

void Baloon::Explode() {
    if (engine::GameObject* g = body.Get()) g->SetActive(false);
    PlaySoundIfAny("ToolBaloon", 1, 1);
    if (engine::ParticleSystem* effect = hitEffect.Get()) effect->Play();
    Frameworks::Core::DelayedCaller::DestroyLater(this, LIFETIME_AFTER_POP, gameObject());
}

void Baloon::OnDestroyed() {
    if (engine::Transform* pivot = head.Get()) engine::World::Current().tweens().KillOf(*pivot);
    Target::OnDestroyed();
}
