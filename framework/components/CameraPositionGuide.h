#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Frameworks::Components::Cameras {

// A camera pose placed in the scene: at creation it records its own world
// position and Euler angles and the field of view of `guideCamera`, turns
// that camera off and deactivates its own object. MoveCamera then takes any
// camera to the pose.
class CameraPositionGuide : public engine::Behaviour {
public:
    // A camera placed only to show the pose; disabled at creation.
    engine::Ref<engine::Camera> guideCamera;
    engine::Vector3 position;
    // Euler degrees.
    engine::Vector3 rotation;
    // Vertical field of view, degrees; kept at 60 when there is no guide camera.
    float fov = 60;

    // Animates `target`'s world position and rotation (the shortest way) to
    // the pose over `duration` seconds; sets its field of view at once.
    void MoveCamera(engine::Camera& target, float duration);

    void OnCreate() override;
};

} // namespace Frameworks::Components::Cameras
