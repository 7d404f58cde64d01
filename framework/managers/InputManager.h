#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRef.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}

namespace Frameworks::Managers {

// Turns the primary pointer into a small gesture state: whether it is held,
// press/release/tap/update callbacks, the drag since the last held frame, and a
// virtual cursor that starts at the screen centre and moves only by drag deltas
// (like a trackpad), optionally kept inside a world-space rectangle. Screen
// values are pixels, origin bottom-left, y up. Callbacks fire only from the
// per-frame step, each at most once a frame.
class InputManager : public engine::Behaviour {
public:
    enum class LimitType { None = 0, World = 1 };

    // Longest press, in seconds of game time, that still counts as a tap.
    static constexpr float TAP_ACCEPT_DURATION = 0.2f;
    // Set in the creation step; defined below, where the class is complete.
    static engine::StaticRef<InputManager> Instance;

    engine::Event<> OnUpdate; // at the end of every per-frame step
    engine::Event<> OnPressed; // a press begins (before the press position is taken)
    engine::Event<> OnReleased; // a press ends
    engine::Event<> OnTapped; // after OnReleased, when the press lasted under TAP_ACCEPT_DURATION

    LimitType limitType = LimitType::None;
    // The allowed world area: minimum x, minimum y, maximum x and maximum y, in
    // the x, y, width and height slots.
    engine::Rect limitArea;

    bool isPressed() const { return _isPressed; }
    // The virtual cursor, in screen pixels.
    engine::Vector2 ScreenPoint() const { return _screenPoint; }
    // The pointer's movement in the last held frame, in screen pixels.
    engine::Vector2 ScreenDiffer() const { return _screenDiffer; }
    // The cursor in viewport units (0..1 across the screen). Throws
    // engine::NullReferenceError once the hidden camera has been destroyed.
    engine::Vector2 ViewportPoint() const;
    // The cursor in world x and y, 10 units in front of the hidden camera.
    // Throws like ViewportPoint.
    engine::Vector2 WorldPoint() const;
    // Degrees from the press position to the pointer: 0 right, 90 up, -180..180.
    float joystickAngle() const;
    float joystickDistance() const { return 0.0f; }

    // Ends any press without calling back and recentres the cursor; ScreenDiffer is kept.
    void Reset();

    void OnCreate() override;
    void OnFrame() override;

private:
    void SetViewportPoint(engine::Vector2 viewport);
    void SetWorldPoint(engine::Vector2 world);
    void DragUpdate(engine::Vector2 pointer);
    void ClampToLimit();
    static engine::Vector2 ScreenCentre();

    // A disabled camera on this object, used only for the cursor's conversions.
    engine::Ref<engine::Camera> TempCamera;
    bool _isPressed = false;
    engine::Vector2 pressedPosition;
    engine::Vector2 lastPosition;
    float pressedDuration = 0.0f;
    engine::Vector2 _screenPoint;
    engine::Vector2 _screenDiffer;
};

inline engine::StaticRef<InputManager> InputManager::Instance;

} // namespace Frameworks::Managers
