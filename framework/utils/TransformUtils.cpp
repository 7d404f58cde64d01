/*
 * Edits one component of a transform's position, angles or scale at a time, and turns a transform
 * toward a point. The one-axis methods go through a helper for their property, which hands
 * WriteComponent a getter, a setter and a change function, so the read-modify-write sits in one
 * place. LookAtYOnly and LookAtLerp work on the whole rotation instead. Nothing is remembered
 * between calls; the result lives in the transform alone.
 */
#include "framework/utils/TransformUtils.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Frameworks::Utils {

namespace {

using engine::Transform;
using engine::Vector3;

// The values index a Vector3 in WriteComponent, so they must keep matching its x, y, z order.
enum Axis { X = 0, Y = 1, Z = 2 };

// Reads a vector through a getter, changes one component, writes it back through a setter.
template <typename Get, typename Set, typename Change>
void WriteComponent(Transform& t, Get get, Set set, int axis, Change change) {
    // This is a local copy, so the transform does not change until the setter runs, and then it
    // gets all three components in one call.
    Vector3 v = (t.*get)();
    v[axis] = change(v[axis]);
    (t.*set)(v);
}

void SetWorld(Transform& t, int axis, float value) {
    WriteComponent(t, &Transform::position, &Transform::SetPosition, axis, [=](float) { return value; });
}

void SetLocal(Transform& t, int axis, float value) {
    WriteComponent(t, &Transform::localPosition, &Transform::SetLocalPosition, axis, [=](float) { return value; });
}

// Repeated calls with the same amount cover a share of what is left each time: from 2 toward 10 at
// 0.25 the component becomes 4, then 5.5.
void LerpWorld(Transform& t, int axis, float value, float lerp) {
    WriteComponent(t, &Transform::position, &Transform::SetPosition, axis,
                   [=](float c) { return engine::Mathf::Lerp(c, value, lerp); });
}

void LerpLocal(Transform& t, int axis, float value, float lerp) {
    WriteComponent(t, &Transform::localPosition, &Transform::SetLocalPosition, axis,
                   [=](float c) { return engine::Mathf::Lerp(c, value, lerp); });
}

// Moves along the world axis, however the transform itself is turned; AddLocal works on the
// position relative to the parent.
void AddWorld(Transform& t, int axis, float value) {
    WriteComponent(t, &Transform::position, &Transform::SetPosition, axis, [=](float c) { return c + value; });
}

void AddLocal(Transform& t, int axis, float value) {
    WriteComponent(t, &Transform::localPosition, &Transform::SetLocalPosition, axis,
                   [=](float c) { return c + value; });
}

void SetAngle(Transform& t, int axis, float degrees) {
    WriteComponent(t, &Transform::eulerAngles, &Transform::SetEulerAngles, axis, [=](float) { return degrees; });
}

void SetLocalAngle(Transform& t, int axis, float degrees) {
    WriteComponent(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, axis,
                   [=](float) { return degrees; });
}

// Replaces the factor rather than multiplying it: setting 2 on a scale of 3 leaves 2.
void SetScale(Transform& t, int axis, float value) {
    WriteComponent(t, &Transform::localScale, &Transform::SetLocalScale, axis, [=](float) { return value; });
}

} // namespace

void TransformUtils::SetX(Transform& t, float value) { SetWorld(t, X, value); }
void TransformUtils::SetY(Transform& t, float value) { SetWorld(t, Y, value); }
void TransformUtils::SetZ(Transform& t, float value) { SetWorld(t, Z, value); }
void TransformUtils::SetLocalX(Transform& t, float value) { SetLocal(t, X, value); }
void TransformUtils::SetLocalY(Transform& t, float value) { SetLocal(t, Y, value); }
void TransformUtils::SetLocalZ(Transform& t, float value) { SetLocal(t, Z, value); }

void TransformUtils::SetXLerp(Transform& t, float value, float lerp) { LerpWorld(t, X, value, lerp); }
void TransformUtils::SetYLerp(Transform& t, float value, float lerp) { LerpWorld(t, Y, value, lerp); }
void TransformUtils::SetZLerp(Transform& t, float value, float lerp) { LerpWorld(t, Z, value, lerp); }
void TransformUtils::SetLocalXLerp(Transform& t, float value, float lerp) { LerpLocal(t, X, value, lerp); }
void TransformUtils::SetLocalYLerp(Transform& t, float value, float lerp) { LerpLocal(t, Y, value, lerp); }
void TransformUtils::SetLocalZLerp(Transform& t, float value, float lerp) { LerpLocal(t, Z, value, lerp); }

void TransformUtils::AddX(Transform& t, float value) { AddWorld(t, X, value); }
void TransformUtils::AddY(Transform& t, float value) { AddWorld(t, Y, value); }
void TransformUtils::AddZ(Transform& t, float value) { AddWorld(t, Z, value); }
void TransformUtils::AddLocalX(Transform& t, float value) { AddLocal(t, X, value); }
void TransformUtils::AddLocalY(Transform& t, float value) { AddLocal(t, Y, value); }
void TransformUtils::AddLocalZ(Transform& t, float value) { AddLocal(t, Z, value); }

void TransformUtils::SetAngleX(Transform& t, float degrees) { SetAngle(t, X, degrees); }
void TransformUtils::SetAngleY(Transform& t, float degrees) { SetAngle(t, Y, degrees); }
void TransformUtils::SetAngleZ(Transform& t, float degrees) { SetAngle(t, Z, degrees); }
void TransformUtils::SetLocalAngleX(Transform& t, float degrees) { SetLocalAngle(t, X, degrees); }
void TransformUtils::SetLocalAngleY(Transform& t, float degrees) { SetLocalAngle(t, Y, degrees); }
void TransformUtils::SetLocalAngleZ(Transform& t, float degrees) { SetLocalAngle(t, Z, degrees); }

void TransformUtils::SetScaleX(Transform& t, float value) { SetScale(t, X, value); }
void TransformUtils::SetScaleY(Transform& t, float value) { SetScale(t, Y, value); }
void TransformUtils::SetScaleZ(Transform& t, float value) { SetScale(t, Z, value); }

// The result is a snapshot, so a caller can add, remove or reparent children while walking it,
// which would disturb a walk over the object's own list.
std::vector<engine::Ref<Transform>> TransformUtils::GetChildren(const Transform& t) {
    const auto& children = t.gameObject().children();
    std::vector<engine::Ref<Transform>> out;
    out.reserve(children.size());
    for (const auto& child : children) out.emplace_back(child->transform());
    return out;
}

void TransformUtils::LookAtYOnly(Transform& t, Vector3 worldTarget) {
    // Must be read before LookAt, which overwrites the rotation.
    Vector3 before = t.eulerAngles();
    t.LookAt(worldTarget, Vector3::Up());
    // Only y is kept from the turn. Without a parent, angles of (10, 0, 0) that LookAt changes to
    // (30, 90, 0) end as (10, 90, 0).
    Vector3 local = t.localEulerAngles();
    local.x = before.x;
    local.z = before.z;
    t.SetLocalEulerAngles(local);
}

// Only the target's world position counts, not its rotation.
void TransformUtils::LookAtYOnly(Transform& t, const Transform& target) { LookAtYOnly(t, target.position()); }

void TransformUtils::LookAtLerp(Transform& t, Vector3 worldTarget, float amount) {
    Vector3 direction = worldTarget - t.position();
    // The limit is on the squared length, so it stands for a distance of 1e-6. Nearer than that
    // there is no usable direction to build a rotation from.
    if (direction.SqrMagnitude() < 1e-12f) return;
    engine::Quaternion from = t.rotation();
    engine::Quaternion to = engine::Quaternion::LookRotation(direction, Vector3::Up());
    // Clamping keeps both weights within 0..1 in size, so an amount above 1 stops at facing the
    // target instead of turning past it.
    float k = engine::Mathf::Clamp01(amount);
    // q and -q are the same rotation; blend toward the one on the shorter arc.
    float sign = engine::Quaternion::Dot(from, to) < 0 ? -1.0f : 1.0f;
    // With k = 0.25 and a negative dot product, a is 0.75 and b is -0.25, which blends toward the
    // negated target rotation.
    float a = 1.0f - k, b = k * sign;
    engine::Quaternion blend{from.x * a + to.x * b, from.y * a + to.y * b, from.z * a + to.z * b,
                             from.w * a + to.w * b};
    // A weighted sum of two different unit quaternions is shorter than one, so it must be scaled
    // back to be a pure rotation. The sign choice keeps the sum away from zero: even at equal
    // weights its length is at least about 0.71.
    t.SetRotation(blend.Normalized());
}

void TransformUtils::LookAtLerp(Transform& t, const Transform& target, float amount) {
    LookAtLerp(t, target.position(), amount);
}

} // namespace Frameworks::Utils
