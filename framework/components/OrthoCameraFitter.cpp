/*
 * Recomputes the camera's orthographic size from the screen each frame, so a resized or rotated
 * screen is picked up.
 */
#include "framework/components/OrthoCameraFitter.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Frameworks::Components::Cameras {

float OrthoCameraFitter::SizeFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return DEFAULT_SIZE;
    // The casts matter: in whole numbers 2340 / 1080 would be 2. A 1080 × 1920 screen gives about
    // 1.78, under the limit, and keeps 9.6.
    const float r = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    return r > TALL_RATIO ? r * REFERENCE_WIDTH * 0.5f : DEFAULT_SIZE;
}

void OrthoCameraFitter::OnFrame() {
    if (!cameraComponent) cameraComponent = GetComponent<engine::Camera>();
    engine::Camera* c = cameraComponent.Get();
    const int w = engine::Input::screenWidth(), h = engine::Input::screenHeight();
    if (!c || w <= 0 || h <= 0) return;
    c->orthographicSize = SizeFor(w, h);
}

} // namespace Frameworks::Components::Cameras
