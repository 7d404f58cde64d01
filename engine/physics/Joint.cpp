/*
 * Holds the settings shared by joints and their link to the physics world. Enabling registers the
 * joint with the current World's physics; disabling or destroying removes it. Setters end in
 * SettingsChanged, which notifies physics if the joint is registered.
 */
#include "engine/physics/Joint.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/JointRecord.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {

// The rest pose is copied along with the settings, while _physics and _record are not.
Joint::Joint(const Joint& other)
    : Component(other),
      _connectedBody(other._connectedBody),
      _anchor(other._anchor),
      _axis(other._axis),
      _enableCollision(other._enableCollision),
      _hasRestPose(other._hasRestPose),
      _restPositionA(other._restPositionA),
      _restPositionB(other._restPositionB),
      _restRotationA(other._restRotationA),
      _restRotationB(other._restRotationB) {}

Joint::~Joint() {
    if (_physics) _physics->RemoveJoint(*this);
}

void Joint::SettingsChanged(bool restPoseChanged) {
    // Cleared before the notification, so JointChanged already sees the rest pose as missing.
    if (restPoseChanged) _hasRestPose = false;
    if (_physics) _physics->JointChanged(*this);
}

void Joint::SetConnectedBody(Ref<Rigidbody> body) {
    // There is no equality test here, so assigning the same body again also drops the rest pose.
    _connectedBody = body;
    SettingsChanged(true);
}

void Joint::SetAnchor(Vector3 value) {
    if (value == _anchor) return;
    _anchor = value;
    SettingsChanged(true);
}

void Joint::SetAxis(Vector3 value) {
    if (value == _axis) return;
    _axis = value;
    SettingsChanged(true);
}

void Joint::SetEnableCollision(bool value) {
    if (value == _enableCollision) return;
    _enableCollision = value;
    SettingsChanged(false);
}

bool Joint::isFormed() const {
    if (!_physics || !_record) return false;
    _physics->scene().Flush();
    // A registered joint may still have no constraint, so registration alone does not give true.
    return _record && _record->constraint != nullptr;
}

void Joint::OnEnabled() {
    if (World* w = World::CurrentOrNull()) PhysicsWorld::For(*w).AddJoint(*this);
}

void Joint::OnDisabled() {
    if (_physics) _physics->RemoveJoint(*this);
}

} // namespace engine
