#pragma once
#include <cmath>
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics_internal {

// Conversions between the engine's maths types and the simulation's. Both
// use the same rotation convention, so components map one to one.
struct BulletMath {
    static btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
    static btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
    static btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q.Normalized()), ToBt(p)); }
    static Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    static Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()).Normalized(); }
    static Quaternion RotationOf(const btTransform& t) { return FromBt(t.getRotation()); }
    static bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

} // namespace engine::physics_internal
