#pragma once
#include <cstdint>
#include "engine/core/Callback.h"
#include "engine/tween/TweenId.h"

namespace engine {

class TweenManager;
class Tween;
struct SequenceSlot;
struct TweenSlot;

// Plays the timelines of a manager's sequences. Going forward, pieces are
// visited in start order and a callback fires when the playhead passes its
// time; going backward (yoyo) in reverse order. A nested tween takes its
// start values when the playhead first reaches it, and a restarted cycle
// (or a restart) rewinds every reached tween to those values, last first.
class SequenceTimeline {
public:
    enum class Placement { Append, Join, Insert };

    static void Step(TweenManager& m, std::uint32_t index, double delta);
    static void Complete(TweenManager& m, std::uint32_t index);
    static void Restart(TweenManager& m, std::uint32_t index);
    // Adds a tween (when `tween` is set) or a callback; false when refused:
    // stale handles, a sequence that has started, a tween that already runs
    // or belongs to a sequence.
    static bool Place(TweenManager& m, TweenId sequence, Placement placement, float atSeconds, const Tween* tween,
                      Callback<>* callback);
    static bool AppendInterval(TweenManager& m, TweenId sequence, float seconds);

private:
    // Moves the playhead within one cycle; false once the sequence was killed.
    static bool Apply(TweenManager& m, SequenceSlot& q, std::uint32_t index, double from, double to, bool backward);
    static void Rewind(TweenManager& m, SequenceSlot& q);
    // Past a step's share of cycle ends, passes the whole cycles of
    // `remaining` at once, in silence, so a tiny cycle cannot spin the step.
    static void SkipWholeCycles(SequenceSlot& q, double& remaining);
    // Writes a nested tween at a local time (or at its start values).
    static bool Evaluate(TweenManager& m, TweenSlot& t, double local, float span, bool atStart);
};

} // namespace engine
