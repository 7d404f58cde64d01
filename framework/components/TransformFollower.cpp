/*
 * Adds the offset measured at creation to the target's position each frame, so later moves of the
 * object by other code are overwritten.
 */
#include "framework/components/TransformFollower.h"
#include "engine/core/Transform.h"

namespace Frameworks::Components::Utils {

void TransformFollower::OnCreate() {
    if (engine::Transform* t = target.Get()) relativePosition = transform().position() - t->position();
}

void TransformFollower::OnAfterFrame() {
    if (engine::Transform* t = target.Get()) transform().SetPosition(t->position() + relativePosition);
}

} // namespace Frameworks::Components::Utils
