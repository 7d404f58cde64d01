/*
 * Connects a collider to the physics world: enabling adds it to the current World's physics, and
 * disabling or destroying removes it. Setters store the value and notify physics only while
 * _physics is set.
 */
#include "engine/physics/Collider.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {

// _physics and _record are not copied, as they belong to the original's registration.
Collider::Collider(const Collider& other)
    : Behaviour(other), _isTrigger(other._isTrigger), _material(other._material) {}

Collider::~Collider() {
    if (_physics) _physics->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (value == _isTrigger) return;
    _isTrigger = value;
    if (_physics) _physics->ColliderChanged(*this);
}

void Collider::SetMaterial(const PhysicMaterial& value) {
    if (value == _material) return;
    _material = value;
    if (_physics) _physics->ColliderChanged(*this);
}

void Collider::ShapeChanged() {
    if (_physics) _physics->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!_physics || !_record) return nullptr;
    // Flush runs before the body is read, and _record is tested again after it instead of relying
    // on the first check.
    _physics->scene().Flush();
    return _record && _record->body ? _record->body->rigidbody.Get() : nullptr;
}

void Collider::OnEnabled() {
    if (World* w = World::CurrentOrNull()) PhysicsWorld::For(*w).AddCollider(*this);
}

void Collider::OnDisabled() {
    if (_physics) _physics->RemoveCollider(*this);
}

} // namespace engine
