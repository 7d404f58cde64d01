/*
 * Gathers press and release edges until Latch copies them into the frame's state and clears them;
 * BeginFrame must run before new input so that a waiting tap release takes the edge first.
 */
#include "engine/input/PointerInput.h"

namespace engine {

void PointerInput::BeginFrame() {
    if (!_tapReleasePending) return;
    _tapReleasePending = false;
    _held = false;
    _pendingRelease = true;
}

bool PointerInput::Press(Vector2 at) {
    if (HasEdge()) return false;
    _held = true;
    _position = at;
    _pendingPress = true;
    return true;
}

bool PointerInput::Release(Vector2 at) {
    if (HasEdge()) return false;
    // An up without a held pointer makes no edge, yet still counts as accepted.
    if (_held) _pendingRelease = true;
    _held = false;
    if (at.x != 0 || at.y != 0) _position = at;
    return true;
}

bool PointerInput::Tap(Vector2 at) {
    if (!Press(at)) return false;
    _tapReleasePending = true;
    return true;
}

void PointerInput::Latch() {
    _state.held = _held;
    _state.position = _position;
    _state.pressedThisFrame = _pendingPress;
    _state.releasedThisFrame = _pendingRelease;
    _pendingPress = _pendingRelease = false;
}

} // namespace engine
