/*
 * Moves the content's local y by dragging and coasting, and pulls it back towards the range 0 to
 * maximumY. A press inside the button area stores the pointer and content positions, held frames
 * add the pointer's travel since then, and a smoothed velocity carries on after the release. The
 * pull back runs in dragged frames too, and the pointer is saved last for the next frame's speed.
 */
#include "framework/ui/UISwipeController.h"
#include <cmath>
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransformUtility.h"

namespace Frameworks::UI::Utils {

engine::Vector2 UISwipeController::currentMousePosition() const {
    const engine::Vector2 p = engine::Input::pointerPosition();
    const float w = static_cast<float>(engine::Input::screenWidth());
    const float h = static_cast<float>(engine::Input::screenHeight());
    return {w > 0 ? p.x / w : 0.0f, h > 0 ? p.y / h : 0.0f};
}

float UISwipeController::y() const { return contentHolder->transform().localPosition().y; }

void UISwipeController::SetY(float value) {
    engine::Transform& t = contentHolder->transform();
    engine::Vector3 p = t.localPosition();
    p.y = value;
    t.SetLocalPosition(p);
}

engine::Vector2 UISwipeController::ContentPosition() const {
    const engine::Vector3 p = contentHolder->transform().localPosition();
    return {p.x, p.y};
}

void UISwipeController::Reset() {
    // The drag works on the local position, so the reset does too (an
    // anchored y would differ from it whenever the anchors are off centre).
    engine::World::Current().tweens().LocalMoveY(contentHolder->transform(), startPosition.y, 0);
    target = startPosition;
}

void UISwipeController::OnCreate() {
    screenWidth = engine::Input::screenWidth();
    screenHeight = engine::Input::screenHeight();
}

void UISwipeController::OnFirstFrame() {
    target = ContentPosition();
    startPosition = target;
}

void UISwipeController::OnFrame() {
    if (!_swipeEnabled) return;
    const engine::Vector2 mouse = currentMousePosition();
    if (engine::Input::pointerPressed() && !isDragging &&
        engine::RectTransformUtility::RectangleContainsScreenPoint(*buttonArea, engine::Input::pointerPosition())) {
        isDragging = true;
        downedMousePosition = mouse;
        downedContentPosition = ContentPosition();
    }
    if (!engine::Input::pointerReleased() && isDragging) {
        // Measured from the press, not from the last frame, so rounding does not add up: a pull
        // over 0.1 of the height moves the content 200 units.
        target = downedContentPosition + (mouse - downedMousePosition) * DRAG_SCALE;
        SetY(target.y);
        // Goes half the way to this frame's speed: from 0, a steady 40 units a frame gives 20,
        // then 30.
        velocity = velocity + ((mouse - lastMousePosition) * DRAG_SCALE - velocity) * VELOCITY_SMOOTHING;
    } else {
        isDragging = false;
        // Decay alone would keep tiny movements going for many frames, so they are cut off here.
        if (std::fabs(velocity.y) < MIN_VELOCITY) velocity.y = 0;
        SetY(y() + velocity.y);
        velocity = velocity * VELOCITY_DECAY;
    }
    const float current = y();
    if (current < 0) {
        // Without a drag, -80 becomes -40 and, a frame later, -20.
        SetY(current + (0 - current) * SPRING_BACK);
        velocity.y = 0;
    }
    if (y() > maximumY) {
        SetY(y() + (maximumY - y()) * SPRING_BACK);
        velocity.y = 0;
    }
    lastMousePosition = mouse;
}

} // namespace Frameworks::UI::Utils
