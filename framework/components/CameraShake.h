#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// Starts the camera shake animation: fires the trigger "CameraShakeTrigger"
// on its animator, whose state machine plays the shake.
class CameraShake : public engine::Behaviour {
public:
    static constexpr const char* SHAKE_TRIGGER = "CameraShakeTrigger";

    // Set in the scene.
    engine::Ref<engine::Animator> CamerShakeAnimator;

    // Raises engine::NullReferenceError when the animator is not set.
    void ShakeCamera();
};
