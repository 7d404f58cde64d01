/*
 * Breaks the crate once, when something tagged Player enters; the flag is set first, so later
 * entries do nothing.
 */
#include "app/CrateBreaker.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Breakable.h"

void CrateBreaker::OnTriggerEnter(engine::Collider& other) {
    if (_broken || !other.gameObject().CompareTag("Player")) return;
    _broken = true;
    if (engine::Collider* t = trigger.Get()) t->SetEnabled(false);
    if (Breakable* crate = GetComponent<Breakable>()) crate->Break();
}
