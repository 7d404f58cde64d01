#pragma once
#include "engine/input/PointerState.h"
#include "engine/math/Vector2.h"

namespace engine {

// Edge detection of the primary pointer: turns the frame's raw presses,
// releases, moves and taps into what the frame sees (held, pressed this
// frame, released this frame, position). One press and one release edge
// per frame: a happening that would make a second edge is refused, and its
// caller keeps it for the next frame. A tap presses in one frame and
// releases in the next.
class PointerInput {
public:
    // At the start of a frame's happenings: a tap of the last frame releases now.
    void BeginFrame();
    // True when this frame already has an edge, so a press, release or tap must wait.
    bool HasEdge() const { return _pendingPress || _pendingRelease; }
    // Each false (nothing changed) when the frame already has an edge.
    bool Press(Vector2 at);
    // An up at (0, 0) carries no position: the pointer stays where it was.
    bool Release(Vector2 at);
    bool Tap(Vector2 at);
    void Move(Vector2 at) { _position = at; }
    // Once the frame's happenings are in: the state this frame reads.
    void Latch();
    const PointerState& state() const { return _state; }

private:
    PointerState _state;
    Vector2 _position;
    bool _held = false;
    bool _pendingPress = false, _pendingRelease = false;
    bool _tapReleasePending = false;
};

} // namespace engine
