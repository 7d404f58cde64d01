#include "framework/managers/InputManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/utils/MathUtils.h"
#include "framework/utils/VectorUtils.h"

namespace Frameworks::Managers {

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using Utils::VectorUtils;

namespace {
// Depth of the plane the world cursor lives on, in front of the hidden camera.
constexpr float WORLD_DEPTH = 10.0f;
} // namespace

Vector2 InputManager::ScreenCentre() {
    return {static_cast<float>(Input::screenWidth()) * 0.5f, static_cast<float>(Input::screenHeight()) * 0.5f};
}

void InputManager::OnCreate() {
    Instance = this;
    _screenPoint = ScreenCentre();
    // A copy of this object arrives with its own hidden camera already attached.
    engine::Camera* camera = TempCamera.Get();
    if (!camera || &camera->gameObject() != &gameObject()) camera = gameObject().AddComponent<engine::Camera>();
    camera->SetEnabled(false);
    TempCamera = camera;
}

void InputManager::OnFrame() {
    // A handler may destroy this object; nothing here is touched after that.
    const engine::Ref<InputManager> self(this);
    if (Input::pointerHeld()) {
        if (!_isPressed) {
            _isPressed = true;
            OnPressed.Invoke();
            if (!self) return;
            const Vector2 pointer = Input::pointerPosition();
            pressedPosition = pointer;
            pressedDuration = 0.0f;
            lastPosition = pointer;
        }
        DragUpdate(Input::pointerPosition());
    } else if (_isPressed) {
        _isPressed = false;
        OnReleased.Invoke();
        if (!self) return;
        if (pressedDuration < TAP_ACCEPT_DURATION) {
            OnTapped.Invoke();
            if (!self) return;
        }
    }
    OnUpdate.Invoke();
}

void InputManager::DragUpdate(Vector2 pointer) {
    _screenDiffer = pointer - lastPosition;
    _screenPoint += _screenDiffer;
    // Without its camera the cursor cannot be placed in the world; the press keeps working.
    if (limitType == LimitType::World && TempCamera) ClampToLimit();
    // The real pointer, not the clamped cursor: reversing a drag leaves the limit at once.
    lastPosition = pointer;
    pressedDuration += engine::Time::deltaTime();
}

void InputManager::ClampToLimit() {
    if (WorldPoint().x < limitArea.x) SetWorldPoint({limitArea.x, WorldPoint().y});
    if (WorldPoint().x > limitArea.width) SetWorldPoint({limitArea.width, WorldPoint().y});
    if (WorldPoint().y < limitArea.y) SetWorldPoint({WorldPoint().x, limitArea.y});
    if (WorldPoint().y > limitArea.height) SetWorldPoint({WorldPoint().x, limitArea.height});
}

void InputManager::Reset() {
    _isPressed = false;
    pressedDuration = 0.0f;
    _screenPoint = ScreenCentre();
    pressedPosition = Vector2::Zero();
    lastPosition = Vector2::Zero();
}

Vector2 InputManager::ViewportPoint() const {
    return VectorUtils::ToVector2(TempCamera->ScreenToViewportPoint(VectorUtils::ToVector3(_screenPoint)));
}

void InputManager::SetViewportPoint(Vector2 viewport) {
    _screenPoint = VectorUtils::ToVector2(TempCamera->ViewportToScreenPoint(VectorUtils::ToVector3(viewport)));
}

Vector2 InputManager::WorldPoint() const {
    return VectorUtils::ToVector2(TempCamera->ScreenToWorldPoint(Vector3(_screenPoint, WORLD_DEPTH)));
}

void InputManager::SetWorldPoint(Vector2 world) {
    _screenPoint = VectorUtils::ToVector2(TempCamera->WorldToScreenPoint(Vector3(world, WORLD_DEPTH)));
}

float InputManager::joystickAngle() const {
    return Utils::MathUtils::GetAngle(pressedPosition, Input::pointerPosition());
}

} // namespace Frameworks::Managers
