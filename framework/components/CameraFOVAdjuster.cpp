/*
 * Widens the camera's vertical field of view on screens narrower than the reference aspect,
 * recomputing it each frame so that a change of screen size or of defaultFOV takes effect at once.
 */
#include "framework/components/CameraFOVAdjuster.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Frameworks::Components::Cameras {

float CameraFOVAdjuster::FieldOfViewFor(int screenWidth, int screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0) return defaultFOV;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // A 720 × 1600 screen has aspect 0.45, so 60 degrees become 60 × 0.5625 / 0.45 = 75.
    return aspect >= REFERENCE_ASPECT ? defaultFOV : defaultFOV * REFERENCE_ASPECT / aspect;
}

void CameraFOVAdjuster::OnCreate() { camera = GetComponent<engine::Camera>(); }

void CameraFOVAdjuster::OnEnabled() { camera = GetComponent<engine::Camera>(); }

void CameraFOVAdjuster::OnFrame() {
    engine::Camera* c = camera.Get();
    const int w = engine::Input::screenWidth(), h = engine::Input::screenHeight();
    if (!c || w <= 0 || h <= 0) return;
    c->fieldOfView = FieldOfViewFor(w, h);
}

} // namespace Frameworks::Components::Cameras
