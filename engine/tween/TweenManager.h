#pragma once

namespace engine {

// Engine-wide tween manager (being completed by the tween work).
class TweenManager {
public:
    // Advances every tween by the frame's game and real deltas.
    void Step(float gameDelta, float realDelta);
    void KillAll();
};

} // namespace engine
