/*
 * Moves a thrown knife and drives its spin and trail. OnCreate leaves it held and without
 * collisions; Fly switches physics on and starts two tweens, for speed and for spin, and OnFrame
 * turns their values into velocity, blade rotation and trail alpha. The enable and disable
 * callbacks keep the shared live count.
 */
#include "game/Knife.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "framework/core/DelayedCaller.h"

namespace {

// A direction of length 0.00001 or less counts as none.
engine::Vector3 Direction(engine::Vector3 v) {
    // Avoids dividing by a length near zero; the zero vector returned instead gives a zero
    // velocity.
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : engine::Vector3{};
}

} // namespace

float Knife::trailAlpha() const {
    const engine::SpriteRenderer* sprite = trail.Get();
    return sprite ? sprite->color.a : _trailAlpha;
}

void Knife::SetTrailAlpha(float value) {
    _trailAlpha = value;
    if (engine::SpriteRenderer* sprite = trail.Get()) sprite->color.a = value;
}

void Knife::OnCreate() {
    engine::Trace::ObjectLife("create", gameObject().name);
    if (engine::Rigidbody* b = rigidBody.Get()) b->SetIsKinematic(true);
    rotationSpeed = HELD_ROTATION_SPEED;
    if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
}

void Knife::OnEnabled() { ++_liveCount; }

void Knife::OnDisabled() { --_liveCount; }

void Knife::Fly(float duration) {
    duration = std::max(duration, 0.0f);
    state = State::Flying;
    if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
    if (engine::Rigidbody* b = rigidBody.Get()) {
        // Made dynamic before the velocity is set, since a kinematic body is not driven by its
        // velocity.
        b->SetIsKinematic(false);
        b->SetVelocity(Direction(transform().forward()) * SPEED);
    }
    rotationSpeed = FLYING_ROTATION_SPEED;
    speed = SPEED;
    auto& tweens = engine::World::Current().tweens();
    // The speed falls evenly from 30 to 0, so a flight of 4 s covers about 60 units.
    tweens
        .To(
            *this, [](Knife& k) { return k.speed; }, [](Knife& k, float v) { k.speed = v; }, 0.0f, duration)
        .SetEase(engine::Ease::Linear);
    // The spin fades over the linger time as well: for a 4 s flight it takes 4.5 s, so the blade
    // is still turning at about 333 degrees per second when the knife stops.
    tweens
        .To(
            *this, [](Knife& k) { return k.rotationSpeed; }, [](Knife& k, float v) { k.rotationSpeed = v; }, 0.0f,
            duration + LINGER)
        .SetEase(engine::Ease::Linear);
    Frameworks::Core::DelayedCaller::DestroyLater(this, duration + LINGER, gameObject());
}

void Knife::OnFrame() {
    const float dt = engine::Time::deltaTime();
    if (state == State::Flying) {
        flyDistance += dt * speed;
        // Physics picks the direction after a rebound; the knife keeps its own speed.
        if (engine::Rigidbody* b = rigidBody.Get()) b->SetVelocity(Direction(b->velocity()) * speed);
    }
    if (engine::Transform* blade = body.Get()) blade->Rotate({0, rotationSpeed * dt, 0}, engine::Space::Self);
    // The trail follows the spin and is capped at 0.5: a spin of 2000 or more gives 0.5, the held
    // 1200 gives 0.3, and no spin gives 0.
    SetTrailAlpha(0.5f * std::clamp(rotationSpeed, 0.0f, 2000.0f) / 2000.0f);
}

void Knife::OnDestroyed() {
    // The tweens write into this knife, so they must not outlive it.
    engine::World::Current().tweens().KillOf(*this);
    Frameworks::Core::DelayedCaller::KillOf(this);
    engine::Trace::ObjectLife("destroy", gameObject().name);
}
