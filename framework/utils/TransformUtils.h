#pragma once
#include <vector>
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Frameworks::Utils {

// One-component writes on a transform. Each reads the whole vector, replaces
// one component and writes the vector back; angles are Euler degrees, lerp
// amounts are clamped to 0..1.
class TransformUtils {
public:
    TransformUtils() = delete;

    // World position.
    static void SetX(engine::Transform& t, float value);
    static void SetY(engine::Transform& t, float value);
    static void SetZ(engine::Transform& t, float value);
    // Local position.
    static void SetLocalX(engine::Transform& t, float value);
    static void SetLocalY(engine::Transform& t, float value);
    static void SetLocalZ(engine::Transform& t, float value);

    // Component moves toward value by `lerp` of the remaining distance (world position).
    static void SetXLerp(engine::Transform& t, float value, float lerp);
    static void SetYLerp(engine::Transform& t, float value, float lerp);
    static void SetZLerp(engine::Transform& t, float value, float lerp);
    // The same on the local position.
    static void SetLocalXLerp(engine::Transform& t, float value, float lerp);
    static void SetLocalYLerp(engine::Transform& t, float value, float lerp);
    static void SetLocalZLerp(engine::Transform& t, float value, float lerp);

    // World position += value on one axis.
    static void AddX(engine::Transform& t, float value);
    static void AddY(engine::Transform& t, float value);
    static void AddZ(engine::Transform& t, float value);
    // Local position += value on one axis.
    static void AddLocalX(engine::Transform& t, float value);
    static void AddLocalY(engine::Transform& t, float value);
    static void AddLocalZ(engine::Transform& t, float value);

    // World Euler angles.
    static void SetAngleX(engine::Transform& t, float degrees);
    static void SetAngleY(engine::Transform& t, float degrees);
    static void SetAngleZ(engine::Transform& t, float degrees);
    // Local Euler angles.
    static void SetLocalAngleX(engine::Transform& t, float degrees);
    static void SetLocalAngleY(engine::Transform& t, float degrees);
    static void SetLocalAngleZ(engine::Transform& t, float degrees);

    // Local scale.
    static void SetScaleX(engine::Transform& t, float value);
    static void SetScaleY(engine::Transform& t, float value);
    static void SetScaleZ(engine::Transform& t, float value);

    // A new list of the direct children in child order; entries read as null
    // once their child is destroyed.
    static std::vector<engine::Ref<engine::Transform>> GetChildren(const engine::Transform& t);

    // Faces the target with world up, then puts the world x and z angles read
    // before the turn into the local Euler angles, so without a rotated parent
    // only the turn about the vertical axis remains.
    static void LookAtYOnly(engine::Transform& t, engine::Vector3 worldTarget);
    static void LookAtYOnly(engine::Transform& t, const engine::Transform& target);
    // Blends the world rotation toward facing the target (world up) by
    // `amount` (0..1), with a normalised linear blend along the shorter arc.
    // A target at the transform's own position leaves the rotation as it is.
    static void LookAtLerp(engine::Transform& t, engine::Vector3 worldTarget, float amount);
    static void LookAtLerp(engine::Transform& t, const engine::Transform& target, float amount);
};

} // namespace Frameworks::Utils
