/*
 * Shifts the rig by a share of its target's movement, once per frame after other work. SetTarget
 * and OnCreate both measure the offset that OnAfterFrame adds back to the target's position.
 */
#include "framework/components/CameraRig.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "framework/utils/TransformUtils.h"

namespace Frameworks::Components::Cameras {

using engine::Mathf;
using Frameworks::Utils::TransformUtils;

void CameraRig::ResetPosition() { transform().SetPosition(startPosition); }

void CameraRig::SetTarget(engine::Transform* newTarget) {
    target = newTarget;
    if (newTarget) relativePosition = transform().position() - newTarget->position();
}

void CameraRig::ReleaseTarget() { target = nullptr; }

void CameraRig::OnCreate() {
    startPosition = transform().position();
    if (engine::Transform* t = target.Get()) relativePosition = startPosition - t->position();
}

void CameraRig::OnAfterFrame() {
    engine::Transform* t = target.Get();
    if (!t) return;
    const engine::Vector3 d = t->position() + relativePosition;
    // With start x 2, target x 5 and offset -3, a target moved to x 9 gives d.x = 6; a ratio of
    // 0.5 puts the rig at x 4.
    TransformUtils::SetX(transform(), startPosition.x + (d.x - startPosition.x) * Mathf::Clamp01(followingRatio.x));
    TransformUtils::SetZ(transform(), startPosition.z + (d.z - startPosition.z) * Mathf::Clamp01(followingRatio.z));
}

} // namespace Frameworks::Components::Cameras
