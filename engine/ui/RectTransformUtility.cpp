/*
 * Carries a screen point along z onto a rectangle's plane, converts it to local units and tests it
 * against the rect. The conversion reports failure when scale or facing leaves no usable crossing
 * point.
 */
#include "engine/ui/RectTransformUtility.h"
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float MIN_SCALE = 1e-6f;
constexpr float MIN_FACING = 1e-6f;
} // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    rect.rect(); // brings the Transform up to date
    const Transform& t = rect.transform();
    const Vector3 scale = t.lossyScale();
    // A scale near zero cannot be inverted into local units; z is not checked because the
    // rectangle is flat.
    if (std::fabs(scale.x) < MIN_SCALE || std::fabs(scale.y) < MIN_SCALE) return false;
    const Vector3 normal = t.rotation() * Vector3::Forward();
    if (std::fabs(normal.z) < MIN_FACING) return false;
    // With normal (0.71, 0, 0.71), a point 10 to the right of the origin meets the plane at the
    // origin's z minus 10.
    const Vector3 origin = t.position();
    // The ray x = screenPoint.x, y = screenPoint.y along z meets the plane at this z.
    const float z =
        origin.z - (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
    const Vector3 local = t.InverseTransformPoint({screenPoint.x, screenPoint.y, z});
    // Also catches NaN in the point or the Transform, which passes the comparisons above.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    return rect.rect().Contains(local);
}

} // namespace engine
