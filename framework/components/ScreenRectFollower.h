#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RectTransform;
}

namespace Frameworks::Components::Utils {

// Holds a world object over a rect of an overlay canvas: after all per-frame
// work it stands `distance` in front of `camera`, at the rect's centre on
// screen, facing as the camera faces, with one local unit as tall as the rect
// on screen. World-drawn marks (icons, badges) then sit in their canvas slot
// whatever the screen's size. Meant for a root object (the scale is set
// as its own). While either is missing the object stays put.
class ScreenRectFollower : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Ref<engine::RectTransform> target;
    engine::Ref<engine::Camera> camera;
    // Depth in front of the camera, in world units; small enough that
    // nothing of the scene comes between.
    float distance = 3;

    void OnAfterFrame() override;
};

} // namespace Frameworks::Components::Utils
