/*
 * Turns one passing knife into three by adding two copies, then throws all three afresh in a fan.
 * The flag on the knife and the list kept here stop a knife from being split twice.
 */
#include "game/Multiplier.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "framework/managers/SoundManager.h"
#include "game/Knife.h"

void Multiplier::OnCreate() {
    knives.clear();
    knives.reserve(12);
}

bool Multiplier::Holds(const Knife& knife) const {
    return std::any_of(knives.begin(), knives.end(), [&](const engine::Ref<Knife>& k) { return k.Get() == &knife; });
}

void Multiplier::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& knifeObject = other.gameObject();
    if (!knifeObject.CompareTag("Player")) return;
    Knife* knife = knifeObject.GetComponent<Knife>();
    // The flag travels with the knife, so one already split at another multiplier passes through
    // here unchanged.
    if (!knife || knife->multiplied || Holds(*knife)) return;
    // A dead reference can never match a live knife again.
    std::erase_if(knives, [](const engine::Ref<Knife>& k) { return !k.IsAlive(); });
    knives.emplace_back(knife);
    knife->multiplied = true;
    if (engine::ParticleSystem* effect = passEffect.Get()) effect->Play();
    if (auto* sounds = soundManager()) sounds->PlaySound("Pok", 1, 1, true);

    engine::World& world = engine::World::Current();
    const engine::Vector3 position = knifeObject.transform().position();
    const engine::Quaternion rotation = knifeObject.transform().rotation();
    Knife* copies[2] = {};
    for (Knife*& copy : copies) {
        engine::GameObject* made = world.Instantiate(knifeObject, position, rotation);
        copy = made->GetComponent<Knife>();
        // Marked at once, because the copies appear where the knife is and can enter this trigger
        // themselves.
        copy->multiplied = true;
        knives.emplace_back(copy);
    }
    // The headings are absolute, whatever way the knife came in: the original goes to 0 degrees
    // and the copies to SPREAD_ANGLE on either side. They must be set before Fly, which takes the
    // velocity from the facing.
    knifeObject.transform().SetEulerAngles({0, 0, 0});
    copies[0]->transform().SetEulerAngles({0, -SPREAD_ANGLE, 0});
    copies[1]->transform().SetEulerAngles({0, SPREAD_ANGLE, 0});
    knife->Fly(FLY_DURATION);
    copies[0]->Fly(FLY_DURATION);
    copies[1]->Fly(FLY_DURATION);
}
