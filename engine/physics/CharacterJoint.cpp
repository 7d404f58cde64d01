/*
 * Cleans the joint's limits before storing them and reports changes through SettingsChanged,
 * dropping the rest pose for a new swing axis but not for new limits.
 */
#include "engine/physics/CharacterJoint.h"
#include <utility>
#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float MAX_LIMIT = 177.0f;
// NaN alone differs from itself and becomes 0; infinities are left to the clamps.
float Finite(float v) { return v == v ? v : 0.0f; }
}

void CharacterJoint::SetSwingAxis(Vector3 value) {
    if (value == _swingAxis) return;
    _swingAxis = value;
    SettingsChanged(true);
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    low = Mathf::Clamp(Finite(low), -MAX_LIMIT, MAX_LIMIT);
    high = Mathf::Clamp(Finite(high), -MAX_LIMIT, MAX_LIMIT);
    // For example, limits of 200 and -30 are stored as -30 and 177.
    if (low > high) std::swap(low, high);
    _lowTwistLimit = low;
    _highTwistLimit = high;
    SettingsChanged(false);
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    _swing1Limit = Mathf::Clamp(Finite(swing1), 0.0f, MAX_LIMIT);
    _swing2Limit = Mathf::Clamp(Finite(swing2), 0.0f, MAX_LIMIT);
    SettingsChanged(false);
}

} // namespace engine
