#pragma once
#include "engine/math/Vector2.h"

namespace engine {

// The primary pointer (mouse button or first touch) as seen by this frame.
struct PointerState {
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Vector2 position; // pixels, origin bottom-left, y up
};

} // namespace engine
