/*
 * Turns a collider's box or sphere and a Transform scale into a Bullet shape built inside the
 * caller's slot, and measures built shapes. The sizes returned describe the shape after clamping,
 * not the sizes asked for.
 */
#include "engine/physics/internal/ShapeBuilder.h"
#include <algorithm>
#include <cmath>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include "engine/physics/internal/BulletMath.h"

namespace engine::physics_internal {

namespace {
// NaN and infinity also fall back to the minimum, so a size handed to Bullet is finite.
float Extent(float v) {
    v = std::fabs(v);
    return std::isfinite(v) ? std::max(v, ShapeBuilder::MIN_EXTENT) : ShapeBuilder::MIN_EXTENT;
}
Vector3 Finite(Vector3 v) { return BulletMath::IsFinite(v) ? v : Vector3{}; }
} // namespace

ShapeBuilder::Result ShapeBuilder::Build(const Collider::Shape& shape, Vector3 lossyScale, ShapeSlot& slot) {
    Result r;
    r.scaledCenter = Finite(Vector3::Scale(shape.center, lossyScale));
    if (shape.type == Collider::Shape::Type::Sphere) {
        // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, -3, 2)
        // becomes 1.5.
        const float s = std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
        const float radius = Extent(shape.radius * s);
        slot.MakeSphere(radius);
        r.minHalfExtent = radius;
        r.boundingRadius = radius;
        return r;
    }
    const Vector3 half{Extent(shape.size.x * lossyScale.x) * 0.5f, Extent(shape.size.y * lossyScale.y) * 0.5f,
                       Extent(shape.size.z * lossyScale.z) * 0.5f};
    btBoxShape& box = slot.MakeBox(BulletMath::ToBt(half));
    r.minHalfExtent = std::min({half.x, half.y, half.z});
    // The margin lies inside the box; a thin box needs a thin margin or its
    // rounded corners would swallow it.
    box.setMargin(std::min(MAX_MARGIN, r.minHalfExtent * 0.2f));
    // Centre to corner: half sizes (1, 2, 2) give 3.
    r.boundingRadius = half.Magnitude();
    return r;
}

float ShapeBuilder::Volume(const btConvexInternalShape& shape) {
    if (const auto* sphere = dynamic_cast<const btSphereShape*>(&shape)) {
        const float r = sphere->getRadius();
        return 4.18879f * r * r * r;
    }
    if (const auto* box = dynamic_cast<const btBoxShape*>(&shape)) {
        // The half sizes multiply to an eighth of the volume: (1, 2, 3) gives 48.
        const btVector3 h = box->getHalfExtentsWithMargin();
        return 8.0f * h.x() * h.y() * h.z();
    }
    return 1.0f;
}

} // namespace engine::physics_internal
