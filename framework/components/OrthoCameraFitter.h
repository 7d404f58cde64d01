#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Frameworks::Components::Cameras {

// Fits an orthographic camera to tall screens: each frame, with r = screen
// height / width, the size is r × 10.8 × 0.5 when r > 1.8 and 9.6 otherwise
// (11.7 on 1080 × 2340). The camera on the same object is looked up until
// one is found; without one, or without a screen, nothing happens.
class OrthoCameraFitter : public engine::Behaviour {
public:
    static constexpr float TALL_RATIO = 1.8f;
    static constexpr float REFERENCE_WIDTH = 10.8f;
    static constexpr float DEFAULT_SIZE = 9.6f;

    engine::Ref<engine::Camera> cameraComponent;

    // The orthographic size for a screen of that size (DEFAULT_SIZE when it has no area).
    static float SizeFor(int screenWidth, int screenHeight);

    void OnFrame() override;
};

} // namespace Frameworks::Components::Cameras
