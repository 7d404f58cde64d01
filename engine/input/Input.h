#pragma once
#include "engine/input/PointerState.h"
#include "engine/math/Vector2.h"

namespace engine {

// Read-only view of the current world's pointer and screen for this frame.
class Input {
public:
    static const PointerState& pointer();
    static bool pointerHeld() { return pointer().held; }
    static bool pointerPressed() { return pointer().pressedThisFrame; }
    static bool pointerReleased() { return pointer().releasedThisFrame; }
    static Vector2 pointerPosition() { return pointer().position; }
    static bool backPressed();
    static int screenWidth();
    static int screenHeight();
};

} // namespace engine
