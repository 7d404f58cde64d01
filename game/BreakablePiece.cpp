/*
 * Turns a mesh part into a physics body that stays still until Break detaches it, gives it a
 * random spin and velocity and schedules its destruction. OnCreate adds the components and keeps
 * the references that Break uses, so creation has to come first.
 */
#include "game/BreakablePiece.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/DelayedCaller.h"
#include "game/DisposableObject.h"

void BreakablePiece::OnCreate() {
    engine::GameObject& g = gameObject();
    g.AddComponent<DisposableObject>();
    auto* body = g.AddComponent<engine::Rigidbody>();
    // Kinematic holds the piece in the model; gravity is already switched on but moves nothing
    // until Break clears this flag.
    body->SetIsKinematic(true);
    body->SetUseGravity(true);
    rigidBody = body;
    auto* box = g.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(false);
    collider = box;
    meshRenderer = g.GetComponent<engine::MeshRenderer>();
}

void BreakablePiece::Break() {
    engine::GameObject& g = gameObject();
    g.SetActive(true);
    g.SetParent(nullptr, true);
    if (engine::BoxCollider* box = collider.Get()) box->SetEnabled(true);
    engine::Rigidbody* body = rigidBody.Get();
    // Drawn in this order (spin, then velocity) so a seed replays the same break.
    const engine::Vector3 spin = engine::Random::insideUnitSphere() * 2.0f;
    const engine::Vector3 velocity = engine::Random::insideUnitSphere() * 20.0f;
    if (body) {
        body->SetIsKinematic(false);
        body->SetAngularVelocity(spin);
        body->SetVelocity(velocity);
    }
    Frameworks::Core::DelayedCaller::DestroyLater(this, LIFETIME, g);
}

// Cancels the pending destruction when the piece goes earlier than its lifetime, for example in a
// game reset.
void BreakablePiece::OnDestroyed() { Frameworks::Core::DelayedCaller::KillOf(this); }
