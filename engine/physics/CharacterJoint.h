#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// A ball joint for limbs: the connected body twists about `axis` within
// [lowTwistLimit, highTwistLimit] and swings within swing1Limit about
// `swingAxis` and swing2Limit about the third axis, all in degrees from the
// rest pose.
class CharacterJoint : public Joint {
public:
    CharacterJoint() = default;
    CharacterJoint(const CharacterJoint& other) = default;

    Vector3 swingAxis() const { return _swingAxis; }
    void SetSwingAxis(Vector3 value);
    float lowTwistLimit() const { return _lowTwistLimit; }
    float highTwistLimit() const { return _highTwistLimit; }
    // Degrees, each clamped to -177..177; swapped when given in the wrong order.
    void SetTwistLimits(float low, float high);
    float swing1Limit() const { return _swing1Limit; }
    float swing2Limit() const { return _swing2Limit; }
    // Degrees, each clamped to 0..177.
    void SetSwingLimits(float swing1, float swing2);

    Vector3 secondaryAxis() const override { return _swingAxis; }

private:
    Vector3 _swingAxis{0, 1, 0};
    float _lowTwistLimit = -20;
    float _highTwistLimit = 70;
    float _swing1Limit = 40;
    float _swing2Limit = 40;
};

} // namespace engine
