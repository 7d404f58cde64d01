#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Frameworks::Components::Cameras {

// Keeps the horizontal view of a 9:16 screen on narrower screens: each frame
// the camera's vertical field of view is `defaultFOV` at an aspect of 0.5625
// or wider, and `defaultFOV` × 0.5625 / aspect below it (about 73.1 degrees
// for 60 on 1080 × 2340). Does nothing without a camera or a screen.
class CameraFOVAdjuster : public engine::Behaviour {
public:
    static constexpr float REFERENCE_ASPECT = 0.5625f;

    // Vertical field of view, degrees, at 9:16 and wider.
    float defaultFOV = 60;
    // The camera on the same object, taken at creation and at each enabling.
    engine::Ref<engine::Camera> camera;

    // The field of view for a screen of that size (`defaultFOV` when it has no area).
    float FieldOfViewFor(int screenWidth, int screenHeight) const;

    void OnCreate() override;
    void OnEnabled() override;
    void OnFrame() override;
};

} // namespace Frameworks::Components::Cameras
