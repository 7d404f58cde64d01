#pragma once

namespace engine {

// Easing curves of the tween facility; OutQuad is the default of every tween.
enum class Ease { Linear, InSine, OutSine, InOutSine, OutQuad, OutBack };

// The eased progress of `t` (clamped to [0, 1]); 0 gives 0 and 1 gives 1
// exactly. OutBack overshoots past 1 in between (overshoot 1.70158).
float Evaluate(Ease ease, float t);

} // namespace engine
