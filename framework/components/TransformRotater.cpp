/*
 * Turns the object a little on each physics step.
 */
#include "framework/components/TransformRotater.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Frameworks::Components::Utils {

void TransformRotater::OnFixedStep() {
    // Rate times step length: 90 degrees per second with a 0.02 second step turns 1.8 degrees.
    const float degrees = speed * engine::Time::fixedDeltaTime();
    engine::Vector3 euler;
    switch (axis) {
    case TransformAxis::X: euler.x = degrees; break;
    case TransformAxis::Y: euler.y = degrees; break;
    case TransformAxis::Z: euler.z = degrees; break;
    }
    // Space::Self makes the axis turn along with the object.
    transform().Rotate(euler, engine::Space::Self);
}

} // namespace Frameworks::Components::Utils
