/*
 * Stores a camera pose at creation and later hands it to whichever camera MoveCamera is given.
 */
#include "framework/components/CameraPositionGuide.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace Frameworks::Components::Cameras {

void CameraPositionGuide::MoveCamera(engine::Camera& target, float duration) {
    engine::Tweens::Move(target.transform(), position, duration);
    engine::Tweens::Rotate(target.transform(), rotation, duration);
    target.fieldOfView = fov;
}

void CameraPositionGuide::OnCreate() {
    // The pose is read before the object is deactivated; the guide camera's field of view replaces
    // the default only when that camera exists.
    position = transform().position();
    rotation = transform().eulerAngles();
    if (engine::Camera* c = guideCamera.Get()) {
        fov = c->fieldOfView;
        c->SetEnabled(false);
    }
    gameObject().SetActive(false);
}

} // namespace Frameworks::Components::Cameras
