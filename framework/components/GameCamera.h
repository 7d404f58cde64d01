#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRef.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Transform;
}

namespace Frameworks::Components::Cameras {

class CameraRig;

// The game's camera: a single instance (the last one created) that holds the
// rig carrying the camera, the camera's pose at creation and a shake
// intensity that decays to 0. The shake moves nothing by itself.
class GameCamera : public engine::Behaviour {
public:
    enum class ShakeType { Both = 0, xOnly = 1, yOnly = 2 };

    // Set in the creation step; defined below, where the class is complete.
    static engine::StaticRef<GameCamera> Instance;

    // The rig that carries the camera; set in the scene.
    engine::Ref<CameraRig> cameraRig;
    // A view driver of the scene; set in the scene, unused here.
    engine::Ref<engine::Behaviour> virtualCamera;
    // Strength setting of a shake; not read here.
    float shakeMagnitude = 1;
    // Axes a shake moves; not read here.
    ShakeType shakeType = ShakeType::Both;
    // Set in the scene; unused here.
    engine::Ref<engine::Transform> target;
    // The camera on the same object.
    engine::Ref<engine::Camera> cameraComponent;
    // World position and Euler angles (degrees) at creation.
    engine::Vector3 initialPosition;
    engine::Vector3 initialRotation;
    float shakeIntensity = 0;

    // The camera on the same object, looked up and cached while missing; null when there is none.
    engine::Camera* CameraComponent();
    float ShakeIntensity() const { return shakeIntensity; }
    void SetShakeIntensity(float value) { shakeIntensity = value; }

    // Sets the intensity, then takes it linearly to 0 over `duration` seconds
    // of game time; a shake started earlier stops decaying. `type` is not kept.
    void Shake(ShakeType type, float intensity, float duration);

    void OnCreate() override;

private:
    // The decay of the latest shake, killed by its handle when the next
    // starts (a rebound shakes the camera: no search of every tween). A copy
    // of the camera starts without one.
    struct Decay {
        engine::Tween tween;
        Decay() = default;
        Decay(const Decay&) {}
        Decay& operator=(const Decay&) { return *this; }
    };
    Decay _decay;
};

inline engine::StaticRef<GameCamera> GameCamera::Instance;

} // namespace Frameworks::Components::Cameras
