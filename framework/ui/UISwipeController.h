#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Frameworks::UI::Utils {

// A vertical drag scroller: a press inside buttonArea drags contentHolder's
// local y (a drag over the whole screen height moves it DRAG_SCALE units);
// after the release it coasts with a per-frame speed that decays by
// VELOCITY_DECAY a frame, and past 0 or maximumY it springs back, halving the
// overshoot every frame. Speeds and decays are per frame, not per second.
class UISwipeController : public engine::Behaviour {
public:
    static constexpr float DRAG_SCALE = 2000;
    static constexpr float VELOCITY_SMOOTHING = 0.5f;
    static constexpr float VELOCITY_DECAY = 0.9f;
    static constexpr float MIN_VELOCITY = 0.01f;
    static constexpr float SPRING_BACK = 0.5f;

    engine::Ref<engine::RectTransform> buttonArea;
    engine::Ref<engine::RectTransform> contentHolder;
    // Kept for scenes that set it; nothing reads it.
    bool pageSnap = false;
    bool isDragging = false;
    // Pointer positions as fractions of the screen (0..1 on each axis).
    engine::Vector2 downedMousePosition;
    engine::Vector2 lastMousePosition;
    engine::Vector2 downedContentPosition;
    engine::Vector2 target;
    engine::Vector2 startPosition;
    // Units per frame; only y is applied.
    engine::Vector2 velocity;
    float maximumY = 2000;
    // Pixels, taken at creation; nothing reads them.
    int screenWidth = 0;
    int screenHeight = 0;
    // Kept for scenes that set it; nothing uses it.
    engine::Tween tweener;

    // The pointer position over the current screen size.
    engine::Vector2 currentMousePosition() const;
    // The content's local y; writing keeps x and z.
    float y() const;
    void SetY(float value);
    bool swipeEnabled() const { return _swipeEnabled; }
    void SetSwipeEnabled(bool value) { _swipeEnabled = value; }

    // Puts the content back at its first-frame y (a zero-length animation,
    // landing at the tween manager's next step) and aims there.
    void Reset();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Vector2 ContentPosition() const;
    bool _swipeEnabled = true;
};

} // namespace Frameworks::UI::Utils
