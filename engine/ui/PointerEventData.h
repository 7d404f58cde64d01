#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

// What the canvas knows about the primary pointer when it notifies a handler.
// Positions are screen pixels, origin bottom-left, y up.
struct PointerEventData {
    Vector2 position;
    // Where the current (or last) press began.
    Vector2 pressPosition;
    // The object that received the press (null when no object took it).
    Ref<GameObject> pressedObject;
    // The topmost object catching hits under the pointer now (null over nothing).
    Ref<GameObject> hitObject;
    // True when the pointer is over the pressed object (on it or on a child).
    bool overPressedObject = false;
};

} // namespace engine
