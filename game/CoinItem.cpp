/*
 * Spins a coin and handles its single collection by an object tagged Player. Collecting only
 * disables the trigger and the picture, so the object itself stays in the scene.
 */
#include "game/CoinItem.h"
#include <optional>
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/managers/EffectManager.h"
#include "framework/managers/SoundManager.h"

void CoinItem::OnCreate() {
    transform().SetLocalEulerAngles({0, static_cast<float>(engine::Random::Range(-360, 360)), 0});
}

// Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.02 s
// turns the coin by 7.2 degrees.
void CoinItem::OnFrame() { transform().Rotate({0, TURN_SPEED * engine::Time::deltaTime(), 0}, engine::Space::Self); }

void CoinItem::OnTriggerEnter(engine::Collider& other) {
    // Two knives can enter in the same physics step; the coin is collected once.
    if (_isCollected || !other.gameObject().CompareTag("Player")) return;
    // Set before the event goes out, so a subscriber already sees isCollected() as true.
    _isCollected = true;
    if (engine::BoxCollider* trigger = collider.Get()) trigger->SetEnabled(false);
    if (engine::MeshRenderer* picture = renderer.Get()) picture->SetEnabled(false);
    if (auto* effects = effectManager())
        effects->PlayEffect("CoinGetEffect", transform().position(), engine::Vector3{0, 0, 0}, 1.0f, -1, std::nullopt);
    if (auto* sounds = soundManager()) sounds->PlaySound("Coin", 1, 1, true);
    if (Events::OnReceive.HasSubscribers()) Events::OnReceive.Invoke(this);
}
