#pragma once
#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include "engine/physics/Collider.h"
#include "engine/physics/internal/ShapeSlot.h"

namespace engine::physics_internal {

// Makes the simulation shape of a collider under a Transform scale.
class ShapeBuilder {
public:
    struct Result {
        // The centre offset in the Transform's unscaled frame.
        Vector3 scaledCenter;
        float minHalfExtent = 0;
        float boundingRadius = 0;
    };
    // Makes the shape in `slot`. Sizes are taken by magnitude and kept
    // above MIN_EXTENT so a flat or zero-sized collider still has a valid shape.
    static Result Build(const Collider::Shape& shape, Vector3 lossyScale, ShapeSlot& slot);
    // Volume of a built shape, to share a body's mass among its parts.
    static float Volume(const btConvexInternalShape& shape);

    static constexpr float MIN_EXTENT = 1e-4f;
    static constexpr float MAX_MARGIN = 0.04f;
};

} // namespace engine::physics_internal
