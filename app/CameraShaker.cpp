#include "app/CameraShaker.h"
#include <cmath>
#include <numbers>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/components/GameCamera.h"

using Frameworks::Components::Cameras::GameCamera;

void CameraShaker::OnAfterFrame() {
    const GameCamera* camera = gameCamera.Get();
    const float amount = camera ? camera->ShakeIntensity() * camera->shakeMagnitude : 0.0f;
    if (!(amount > 0.0f)) {
        Apply({0, 0, 0});
        return;
    }
    const double t = engine::Time::time();
    constexpr double TWO_PI = 2.0 * std::numbers::pi;
    const float across = camera->shakeType == GameCamera::ShakeType::yOnly
        ? 0.0f
        : static_cast<float>(std::sin(TWO_PI * FREQUENCY_X * t));
    const float up = camera->shakeType == GameCamera::ShakeType::xOnly
        ? 0.0f
        : static_cast<float>(std::sin(TWO_PI * FREQUENCY_Y * t + 1.3));
    // The camera's own right and up, in the space its local position lives in.
    Apply(transform().localRotation() * engine::Vector3{across * amount, up * amount, 0});
}

void CameraShaker::OnDisabled() { Apply({0, 0, 0}); }

void CameraShaker::Apply(engine::Vector3 offset) {
    // Only this component's own share moves, so whatever else places the
    // object in the frame keeps its say.
    engine::Transform& self = transform();
    self.SetLocalPosition(self.localPosition() - _applied + offset);
    _applied = offset;
}
