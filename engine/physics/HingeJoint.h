#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Lets the bodies turn about `axis` through `anchor` only, optionally within
// [minAngle, maxAngle] degrees of the rest pose.
class HingeJoint : public Joint {
public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint& other) = default;

    bool useLimits() const { return _useLimits; }
    void SetUseLimits(bool value);
    float minAngle() const { return _minAngle; }
    float maxAngle() const { return _maxAngle; }
    // Degrees; the two are swapped when given in the wrong order.
    void SetLimits(float minDegrees, float maxDegrees);

private:
    bool _useLimits = false;
    float _minAngle = 0;
    float _maxAngle = 0;
};

} // namespace engine
