/*
 * Plays the goal effect and announces the object when something tagged Player enters the trigger;
 * no state is kept between entries.
 */
#include "game/Goal.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"

void Goal::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (engine::ParticleSystem* effect = goalEffect.Get()) effect->Play();
    if (Events::OnGoalPlayerEntered.HasSubscribers()) Events::OnGoalPlayerEntered.Invoke(&other.gameObject());
}
