#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Holds the two bodies in their relative pose: no relative motion at all.
class FixedJoint : public Joint {
public:
    FixedJoint() = default;
    FixedJoint(const FixedJoint& other) = default;
};

} // namespace engine
