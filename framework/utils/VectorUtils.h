/*
 * Converts vectors between two and three components and scales one by another, holding no state.
 */
#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Frameworks::Utils {

// Conversions between vector sizes and a component-wise product.
class VectorUtils {
public:
    VectorUtils() = delete;

    static constexpr engine::Vector2 ToVector2(engine::Vector3 v) { return {v.x, v.y}; }
    // A round trip through Vector2 loses the depth: (1, 2, 3) comes back as (1, 2, 0).
    static constexpr engine::Vector3 ToVector3(engine::Vector2 v) { return {v.x, v.y, 0.0f}; }
    static constexpr engine::Vector3 Multiply(engine::Vector3 a, engine::Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
};

} // namespace Frameworks::Utils
