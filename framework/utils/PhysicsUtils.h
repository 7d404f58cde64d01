#pragma once
#include <string_view>
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace Frameworks::Utils {

class PhysicsUtils {
public:
    // Casts from `origin` along `direction` up to `distance` against the one
    // layer named `mask`; true with `hit` filled when something was hit. An
    // unknown layer name hits nothing.
    static bool Raycast(engine::Vector3 origin, engine::Vector3 direction, float distance, std::string_view mask,
                        engine::RaycastHit& hit);
};

} // namespace Frameworks::Utils
