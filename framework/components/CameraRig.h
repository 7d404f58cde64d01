#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Frameworks::Components::Cameras {

// Carries the camera. While it has a target, after each frame's per-frame
// work it follows the target's movement in the ground plane, X and Z each by
// its share (`followingRatio`, clamped to 0..1) counted from the start
// position; its Y never changes. Without a target it stays where it is.
class CameraRig : public engine::Behaviour {
public:
    // The transform to follow; may be empty (a destroyed target reads as empty).
    engine::Ref<engine::Transform> target;
    // Share of the target's movement followed on each axis; only X and Z are used.
    engine::Vector3 followingRatio{1, 1, 1};
    // The rig's world position at creation.
    engine::Vector3 startPosition;
    // Rig position minus target position when the target was taken.
    engine::Vector3 relativePosition;

    // Moves the rig back to `startPosition` (world).
    void ResetPosition();
    // Follows `newTarget` from now on; null only clears the target.
    void SetTarget(engine::Transform* newTarget);
    void ReleaseTarget();

    void OnCreate() override;
    void OnAfterFrame() override;
};

} // namespace Frameworks::Components::Cameras
