/*
 * Stores the hinge limits and reports changes while keeping the rest pose.
 */
#include "engine/physics/HingeJoint.h"
#include <utility>

namespace engine {

void HingeJoint::SetUseLimits(bool value) {
    if (value == _useLimits) return;
    _useLimits = value;
    SettingsChanged(false);
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    if (minDegrees != minDegrees) minDegrees = 0;
    if (maxDegrees != maxDegrees) maxDegrees = 0;
    // Limits of 30 and -10 become -10 and 30. NaN is replaced first because it would defeat this
    // comparison.
    if (minDegrees > maxDegrees) std::swap(minDegrees, maxDegrees);
    _minAngle = minDegrees;
    _maxAngle = maxDegrees;
    SettingsChanged(false);
}

} // namespace engine
