#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Frameworks::Components::Utils {

// Keeps its object at a fixed world offset from `target`, taken at creation,
// after all per-frame work (so it sees where the target ended the frame).
// Only the position follows, never the rotation. Without a live target at
// creation the offset is left as set; while the target is missing the
// object stays where it is.
class TransformFollower : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Ref<engine::Transform> target;
    // Own world position minus the target's, in world units.
    engine::Vector3 relativePosition;

    void OnCreate() override;
    void OnAfterFrame() override;
};

} // namespace Frameworks::Components::Utils
