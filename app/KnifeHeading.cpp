#include "app/KnifeHeading.h"
#include <cmath>
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Slower than this (units per second) a knife is at rest, and its heading stays.
constexpr float MOVING = 0.05f;
// Sine of the angle (radians, about 0.0006 degrees) below which a flight
// still heads the way the picture points.
constexpr float SAME_HEADING = 1e-5f;

} // namespace

void KnifeHeading::OnAfterFrame() {
    const engine::Rigidbody* body = rigidBody.Get();
    if (!body || body->isKinematic()) return;
    engine::Vector3 v = body->velocity();
    v.y = 0;
    const float speed = v.Magnitude();
    if (speed <= MOVING) return;
    engine::Transform& t = transform();
    const engine::Transform* parent = t.parent();
    const engine::Quaternion parentRotation = parent ? parent->rotation() : engine::Quaternion::Identity();
    if (_headed && HeadsAlong(v, speed) && parentRotation == _parentRotation && t.localRotation() == _written) return;
    t.SetRotation(engine::Quaternion::LookRotation(v));
    _headed = true;
    _headedAlong = v / speed;
    _parentRotation = parentRotation;
    _written = t.localRotation();
}

bool KnifeHeading::HeadsAlong(engine::Vector3 flat, float speed) const {
    // The flight slows from frame to frame without turning; only its direction counts.
    const float sine = (flat.x * _headedAlong.z - flat.z * _headedAlong.x) / speed;
    const float cosine = (flat.x * _headedAlong.x + flat.z * _headedAlong.z) / speed;
    return cosine > 0 && std::fabs(sine) < SAME_HEADING;
}
