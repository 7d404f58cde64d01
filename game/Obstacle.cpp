/*
 * Slides a moving obstacle with an endless tween, started on the first frame and killed on
 * destruction, and answers hits from "Player" objects with sound and effect.
 */
#include "game/Obstacle.h"
#include <optional>
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TweenManager.h"
#include "framework/managers/EffectManager.h"
#include "framework/managers/SoundManager.h"

void Obstacle::OnFirstFrame() {
    if (!moving) return;
    engine::Transform& t = transform();
    // The end point is fixed here: from x 2 with offset 10 it runs to 12 in 2 s, then back.
    engine::World::Current()
        .tweens()
        .MoveX(t, t.position().x + movingOffset, movingDuration)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// The tween loops without end, so nothing but this stops it working on the transform.
void Obstacle::OnDestroyed() { engine::World::Current().tweens().KillOf(transform()); }

void Obstacle::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject.Get();
    if (!other || !other->CompareTag("Player")) return;
    // Volume is drawn before pitch so a seed replays the same sounds.
    const float volume = engine::Random::Range(0.8f, 1.0f);
    const float pitch = engine::Random::Range(0.8f, 1.2f);
    if (auto* sounds = soundManager()) sounds->PlaySound("HitMetal", volume, pitch, true);
    // A collision without contact points still sounds, but has no place for the effect.
    if (collision.contactCount < 1) return;
    if (auto* effects = effectManager())
        effects->PlayEffect("MetalHitEffect", collision.GetContact(0).point, engine::Vector3{0, 0, 0}, 1.0f, -1,
                            std::nullopt);
}
