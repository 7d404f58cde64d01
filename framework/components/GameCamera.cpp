/*
 * Registers the scene's camera, records its starting pose and runs the fading shake intensity.
 * Other code reads that intensity through ShakeIntensity.
 */
#include "framework/components/GameCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "framework/components/CameraRig.h"

namespace Frameworks::Components::Cameras {

engine::Camera* GameCamera::CameraComponent() {
    // Looked up again whenever the reference is empty, so a call before OnCreate works too.
    if (!cameraComponent) cameraComponent = GetComponent<engine::Camera>();
    return cameraComponent.Get();
}

void GameCamera::Shake(ShakeType /*type*/, float intensity, float duration) {
    // Two decays writing the same value would fight; the newer one wins.
    _decay.tween.Kill();
    // Set before the tween is made, since the tween's getter reads this field: intensity 2 over
    // 0.5 seconds is down to 1 after 0.25.
    shakeIntensity = intensity;
    _decay.tween = engine::Tweens::To(
                       *this, [](GameCamera& c) { return c.shakeIntensity; },
                       [](GameCamera& c, float v) { c.shakeIntensity = v; }, 0.0f, duration)
                       .SetEase(engine::Ease::Linear);
}

void GameCamera::OnCreate() {
    Instance = this;
    cameraComponent = GetComponent<engine::Camera>();
    initialPosition = transform().position();
    initialRotation = transform().eulerAngles();
}

} // namespace Frameworks::Components::Cameras
