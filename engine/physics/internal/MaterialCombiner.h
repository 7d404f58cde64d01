#pragma once
#include "engine/physics/PhysicMaterial.h"

class btCollisionObject;

namespace engine::physics_internal {

// Combines the bounciness and friction of two touching objects by the
// higher-priority mode of the two, in place of the simulation's product.
class MaterialCombiner {
public:
    // Points the simulation's (process-wide) combine hooks here; idempotent.
    static void Install();
    // Stores the material's values and modes on the simulation object.
    static void Apply(btCollisionObject& object, const PhysicMaterial& material);
    static float Combine(float a, float b, PhysicMaterial::Combine modeA, PhysicMaterial::Combine modeB);
};

} // namespace engine::physics_internal
