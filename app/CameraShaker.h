#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Frameworks::Components::Cameras {
class GameCamera;
}

// Makes the game camera's shake seen: after all per-frame work it moves the
// object it sits on away from where it would be, along its own right and up
// axes as the camera's shakeType allows, by up to the camera's shake
// intensity times its shakeMagnitude (world units) on each. The offset is a
// fixed wobble of game time (no random draw, so a seeded run stays the
// same run), and at intensity 0 the object is exactly where it would be.
class CameraShaker : public engine::Behaviour {
public:
    // Wobble frequencies across and up, in cycles per second of game time.
    static constexpr float FREQUENCY_X = 19.0f;
    static constexpr float FREQUENCY_Y = 23.0f;

    // The shake to show; set in the scene, usually on the same object.
    engine::Ref<Frameworks::Components::Cameras::GameCamera> gameCamera;

    // The offset applied this frame, in the parent's space.
    engine::Vector3 appliedOffset() const { return _applied; }

    void OnAfterFrame() override;
    void OnDisabled() override;

private:
    void Apply(engine::Vector3 offset);
    engine::Vector3 _applied;
};
