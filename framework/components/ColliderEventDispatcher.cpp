/*
 * Passes solid contacts and trigger entries on to their callbacks, each tested first so that an
 * unset one is skipped.
 */
#include "framework/components/ColliderEventDispatcher.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace Frameworks::Components::Utils {

// The collision is passed by reference, without a copy made here.
void ColliderEventDispatcher::OnCollisionEnter(const engine::Collision& collision) {
    if (collisionCallback) collisionCallback(collision);
}

void ColliderEventDispatcher::OnTriggerEnter(engine::Collider& other) {
    if (triggerEnteredCallback) triggerEnteredCallback(other);
}

} // namespace Frameworks::Components::Utils
