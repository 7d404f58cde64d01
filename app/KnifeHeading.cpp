#include "app/KnifeHeading.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Slower than this (units per second) a knife is at rest, and its heading stays.
constexpr float MOVING = 0.05f;

} // namespace

void KnifeHeading::OnAfterFrame() {
    const engine::Rigidbody* body = rigidBody.Get();
    if (!body || body->isKinematic()) return;
    engine::Vector3 v = body->velocity();
    v.y = 0;
    if (v.Magnitude() <= MOVING) return;
    transform().SetRotation(engine::Quaternion::LookRotation(v));
}
