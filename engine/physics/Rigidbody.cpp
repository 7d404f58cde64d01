/*
 * Holds a body's settings and passes them to the simulation. Most setters store a changed value
 * and mark the body dirty, and BodyBuilder::Configure turns the stored values into Bullet state;
 * velocities and forces for a simulated dynamic body go straight to the Bullet object. Outside a
 * PhysicsWorld `_record` is null, and the stored fields or the Transform answer instead. Angular
 * velocity is in degrees here and in radians in Bullet.
 */
#include "engine/physics/Rigidbody.h"
#include <cmath>
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

using physics_internal::BulletMath;

namespace {
constexpr float MIN_MASS = 1e-7f;
// NaN fails the comparison and becomes 0 as well.
float NonNegative(float v) { return v > 0 ? v : 0.0f; }
} // namespace

// Velocities are read through the getters, so a copy of a moving body gets its live velocity, not
// the last stored one. Links to the world and pending moves are left at their defaults.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _isKinematic(other._isKinematic),
      _useGravity(other._useGravity),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _constraints(other._constraints),
      _mode(other._mode),
      _velocity(other.velocity()),
      _angularVelocity(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (_physics) _physics->RemoveBody(*this);
}

void Rigidbody::MarkDirty() {
    if (_physics) _physics->BodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (value == _isKinematic) return;
    _isKinematic = value;
    MarkDirty();
}

void Rigidbody::SetUseGravity(bool value) {
    if (value == _useGravity) return;
    _useGravity = value;
    MarkDirty();
}

void Rigidbody::SetMass(float value) {
    // NaN fails the comparison and infinity fails isfinite, so both end up as 1e-7, like zero and
    // negative values.
    value = value >= MIN_MASS && std::isfinite(value) ? value : MIN_MASS;
    if (value == _mass) return;
    _mass = value;
    MarkDirty();
}

void Rigidbody::SetDrag(float value) {
    value = NonNegative(value);
    if (value == _drag) return;
    _drag = value;
    MarkDirty();
}

void Rigidbody::SetAngularDrag(float value) {
    value = NonNegative(value);
    if (value == _angularDrag) return;
    _angularDrag = value;
    MarkDirty();
}

void Rigidbody::SetConstraints(unsigned flags) {
    // Bits outside FreezeAll (126) are dropped, so 3 becomes 2, and unknown bits alone do not
    // count as a change.
    flags &= FreezeAll;
    if (flags == _constraints) return;
    _constraints = flags;
    MarkDirty();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    if (value == _mode) return;
    _mode = value;
    MarkDirty();
}

// Tells whether Bullet or the stored fields hold the current velocity. It reads the record's
// kinematic flag, which changes only when the body is configured, not at the moment of
// SetIsKinematic.
static bool Simulated(const physics_internal::BodyRecord* r) { return r && r->inSimulation && !r->kinematic; }

Vector3 Rigidbody::velocity() const {
    return Simulated(_record) ? BulletMath::FromBt(_record->object->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(Vector3 value) {
    // A non-finite vector would spread through the simulation, so the old velocity is kept.
    if (!BulletMath::IsFinite(value)) return;
    _velocity = value;
    if (Simulated(_record)) {
        // Locked axes stay locked even against a velocity set by hand.
        _record->object->setLinearVelocity(BulletMath::ToBt(value) * _record->object->getLinearFactor());
        // Wakes a sleeping body, which Bullet would otherwise not move.
        _record->object->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return Simulated(_record) ? BulletMath::FromBt(_record->object->getAngularVelocity()) * Mathf::RAD2DEG
                              : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    if (!BulletMath::IsFinite(value)) return;
    _angularVelocity = value;
    if (Simulated(_record)) {
        _record->object->setAngularVelocity(BulletMath::ToBt(value * Mathf::DEG2RAD) *
                                            _record->object->getAngularFactor());
        _record->object->activate(true);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // A force on a kinematic or unsimulated body is dropped, not kept for later.
    if (!BulletMath::IsFinite(force) || !Simulated(_record)) return;
    btRigidBody& body = *_record->object;
    const btVector3 f = BulletMath::ToBt(force);
    switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    // Bullet divides forces by mass, so this cancels it: with mass 2, an acceleration of 3 is
    // applied as force 6 and yields 3 again.
    case ForceMode::Acceleration: body.applyCentralForce(f * _mass); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
        // setLinearVelocity ignores the axis locks that the force and impulse calls apply
        // themselves, so the factor is multiplied in here.
        body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
        break;
    }
    body.activate(true);
}

Vector3 Rigidbody::position() const {
    // A requested move is reported at once, before a step has carried it out.
    if (_hasMovePosition) return _movePosition;
    return _record ? BulletMath::FromBt(_record->ObjectPose().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (_hasMoveRotation) return _moveRotation;
    return _record ? BulletMath::RotationOf(_record->ObjectPose()) : transform().rotation();
}

void Rigidbody::MovePosition(Vector3 value) {
    if (!BulletMath::IsFinite(value)) return;
    // With no record no step would pick the move up, so it goes directly to the Transform.
    if (!_record) {
        transform().SetPosition(value);
        return;
    }
    _hasMovePosition = true;
    _movePosition = value;
}

void Rigidbody::MoveRotation(Quaternion value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z) || !std::isfinite(value.w))
        return;
    if (!_record) {
        transform().SetRotation(value);
        return;
    }
    _hasMoveRotation = true;
    // Physics expects a unit quaternion, so any scale in the input is removed.
    _moveRotation = value.Normalized();
}

void Rigidbody::OnEnabled() {
    // Makes the world's physics if this is its first user; with no current world the body stays
    // out.
    if (World* w = World::CurrentOrNull()) PhysicsWorld::For(*w).AddBody(*this);
}

void Rigidbody::OnDisabled() {
    if (_physics) _physics->RemoveBody(*this);
    // Otherwise a move requested before disabling would still be pending when the body is enabled
    // again.
    _hasMovePosition = _hasMoveRotation = false;
}

} // namespace engine
