/*
 * Builds and plays sequence timelines on the slots of a TweenManager. Place and AppendInterval lay
 * pieces out until the first step past the delay; from then on Step turns elapsed time into
 * playhead moves, and Apply brings the pieces crossed by each move up to date through Evaluate.
 * Rewind puts pieces back for a new cycle, Restart or a yoyo that ends at its start. Callbacks may
 * kill the sequence while it plays, so a false result from Apply or from a sequence callback
 * means: return at once.
 */
#include "engine/tween/SequenceTimeline.h"
#include <algorithm>
#include <cmath>
#include "engine/tween/LoopWrap.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Writes a nested tween at `local` seconds of its own time, loops included. With a 2 s cycle and 3
// loops (span 6), local 5 lands 1 s into cycle 2, counted from 0. False makes the callers mark the
// tween inert and pass over it afterwards.
bool SequenceTimeline::Evaluate(TweenManager& m, TweenSlot& t, double local, float span, bool atStart) {
    if (atStart) return m.WriteProgress(t, 0, 0.0f);
    const int total = t.TotalLoops();
    if (t.duration <= 0 || local >= span) return m.WriteProgress(t, total - 1, 1.0f);
    int cycle = static_cast<int>(local / t.duration);
    double pos = local - cycle * static_cast<double>(t.duration);
    // Rounding can push the quotient up to `total` just below the span; the end of the last cycle
    // is then meant.
    if (cycle >= total) {
        cycle = total - 1;
        pos = t.duration;
    }
    return m.WriteAt(t, cycle, pos);
}

// Moves the playhead and fires callbacks in (from, to] forward but [to, from) backward. The point
// a move lands on is thus included and the one it leaves is not: a callback at 1 fires on 0.5 to 1
// and not again on 1 to 1.5, nor when a yoyo turns round at 1.
bool SequenceTimeline::Apply(TweenManager& m, SequenceSlot& q, std::uint32_t index, double from, double to,
                             bool backward) {
    if (!backward) {
        // -1: at the start of a cycle, pieces at time 0 are still ahead.
        const double a = q.atCycleStart ? -1.0 : from;
        q.atCycleStart = false;
        for (std::size_t k = 0; k < q.entries.size(); ++k) {
            SequenceEntry& e = q.entries[k];
            if (e.isCallback) {
                if (a < e.start && e.start <= to && !m.Invoke(q, index, true, e.callback)) return false;
                continue;
            }
            TweenSlot& t = m._tweens[e.tween];
            if (t.inert || to < e.start) continue;
            const double local = std::min(to - e.start, static_cast<double>(e.span));
            // A tween already at this time, such as one past its end, is neither written nor
            // reported again.
            if (e.reached && e.local == local) continue;
            // True just on the step that arrives at the end, so COMPLETE runs once per pass; an
            // instant tween gets there when first reached.
            const bool reachesEnd = local >= e.span && (!e.reached || e.local < e.span);
            if (!Evaluate(m, t, local, e.span, false)) {
                t.inert = true;
                continue;
            }
            e.reached = true;
            e.local = local;
            m.Invoke(t, e.tween, false, SlotCallbacks::UPDATE);
            // The tween's own callback may have killed the sequence.
            if (!q.alive) return false;
            if (reachesEnd) {
                m.Invoke(t, e.tween, false, SlotCallbacks::COMPLETE);
                if (!q.alive) return false;
            }
        }
        return true;
    }
    for (std::size_t k = q.entries.size(); k-- > 0;) {
        SequenceEntry& e = q.entries[k];
        if (e.isCallback) {
            if (to <= e.start && e.start < from && !m.Invoke(q, index, true, e.callback)) return false;
            continue;
        }
        TweenSlot& t = m._tweens[e.tween];
        if (t.inert || !e.reached) continue;
        // Moving back past the start restores the start values and clears `reached`, so that a
        // later forward pass plays the tween afresh.
        const bool before = to < e.start;
        const double local = before ? 0.0 : std::min(to - e.start, static_cast<double>(e.span));
        if (!before && e.local == local) continue;
        if (!Evaluate(m, t, local, e.span, before)) {
            t.inert = true;
            continue;
        }
        e.reached = !before;
        e.local = local;
        m.Invoke(t, e.tween, false, SlotCallbacks::UPDATE);
        if (!q.alive) return false;
    }
    return true;
}

// Goes from last to first so that, where pieces write the same value, the earliest one's start
// value stands. Timeline callbacks are not run.
void SequenceTimeline::Rewind(TweenManager& m, SequenceSlot& q) {
    for (std::size_t k = q.entries.size(); k-- > 0;) {
        SequenceEntry& e = q.entries[k];
        if (e.isCallback) continue;
        TweenSlot& t = m._tweens[e.tween];
        if (e.reached && !t.inert && !Evaluate(m, t, 0, e.span, true)) t.inert = true;
        e.reached = false;
        e.local = 0;
    }
}

void SequenceTimeline::Step(TweenManager& m, std::uint32_t index, double delta) {
    SequenceSlot& q = m._sequences[index];
    TweenManager::BusyScope scope(m, q, index, true);
    if (!TweenManager::GuardsAlive(q, {})) return m.KillSequence(index);
    if (!q.delayDone) {
        q.position += delta;
        if (q.position < q.delay) return;
        // Time beyond the delay goes into the first cycle: a delay of 1 with 0.75 passed and a
        // delta of 0.5 leaves 0.25 to play.
        delta = q.position - q.delay;
        q.position = 0;
        q.delayDone = true;
    }
    // Closes the timeline to Place before any callback runs, so the entry references held in Apply
    // stay valid.
    q.started = true;
    const int total = q.TotalLoops();
    bool finished = false;
    // A cycle without length would never use up the remaining time in the loop below.
    if (q.duration <= 0) {
        // An empty timeline (or one of instant pieces) plays one cycle per step.
        if (!Apply(m, q, index, 0, 0, false)) return;
        ++q.completedLoops;
        if (!m.Invoke(q, index, true, SlotCallbacks::STEP_COMPLETE)) return;
        finished = !q.Forever() && q.completedLoops >= total;
        if (!finished) {
            Rewind(m, q);
            q.atCycleStart = true;
        }
    } else {
        double remaining = delta;
        // Each turn plays to the cycle's end or until time runs out. For a restarting 2 s cycle at
        // 1.5 with 3 s to play, the turns end at 2, 2 and 0.5, with 2.5 and then 0.5 s left over
        // after the first two.
        for (int played = 0;; ++played) {
            if (played >= LoopWrap::MAX_CYCLE_CALLS_PER_STEP) SkipWholeCycles(q, remaining);
            const bool backward = q.loopType == LoopType::Yoyo && (q.completedLoops & 1);
            const double from = q.position;
            double to;
            bool cycleEnd = false;
            if (!backward) {
                to = from + remaining;
                if (to >= q.duration) {
                    remaining = to - q.duration;
                    to = q.duration;
                    cycleEnd = true;
                }
            } else {
                to = from - remaining;
                if (to <= 0) {
                    remaining = -to;
                    to = 0;
                    cycleEnd = true;
                }
            }
            if (!Apply(m, q, index, from, to, backward)) return;
            q.position = to;
            if (!cycleEnd) break;
            ++q.completedLoops;
            if (!m.Invoke(q, index, true, SlotCallbacks::STEP_COMPLETE)) return;
            if (!q.Forever() && q.completedLoops >= total) {
                finished = true;
                break;
            }
            // A yoyo needs no reset: it turns round where it stands.
            if (q.loopType == LoopType::Restart) {
                Rewind(m, q);
                q.position = 0;
                q.atCycleStart = true;
            }
        }
    }
    // Set before the callbacks so that a Complete call made from them returns at once.
    if (finished) q.completing = true;
    if (!m.Invoke(q, index, true, SlotCallbacks::UPDATE)) return;
    if (!finished) return;
    if (!m.Invoke(q, index, true, SlotCallbacks::COMPLETE)) return;
    q.completing = false;
    if (q.autoKill)
        m.KillSequence(index);
    else
        q.completed = true;
}

// Runs at a cycle boundary and takes whole cycles off `remaining` without moving pieces or calling
// back. With 0.5 s cycles and 3.75 s left, a forever restart skips 7 and keeps 0.25 s; a yoyo
// skips 6 and keeps 0.75 s.
void SequenceTimeline::SkipWholeCycles(SequenceSlot& q, double& remaining) {
    double whole = std::floor(remaining / q.duration);
    // A finite loop plays its last cycle; a yoyo skips an even count, so its
    // direction and the state of its pieces stay as they are.
    if (!q.Forever()) whole = std::min(whole, static_cast<double>(q.TotalLoops() - q.completedLoops - 1));
    if (q.loopType == LoopType::Yoyo) whole -= std::fmod(whole, 2.0);
    if (whole <= 0) return;
    remaining = std::max(0.0, remaining - whole * q.duration);
    q.completedLoops =
        q.Forever() ? LoopWrap::AddForever(q.completedLoops, whole) : q.completedLoops + static_cast<int>(whole);
}

// Jumps to the final state without playing the way there: of all callbacks, just the sequence's
// own COMPLETE runs. A forever loop ends at the close of a forward cycle.
void SequenceTimeline::Complete(TweenManager& m, std::uint32_t index) {
    SequenceSlot& q = m._sequences[index];
    if (!q.alive || q.completing) return;
    TweenManager::BusyScope scope(m, q, index, true);
    if (!TweenManager::GuardsAlive(q, {})) return m.KillSequence(index);
    if (!q.completed) {
        q.completing = true;
        q.started = q.delayDone = true;
        // An even number of yoyo cycles finishes on a backward one, so 2 loops end on the start
        // values.
        const bool endsAtStart = !q.Forever() && q.loopType == LoopType::Yoyo && q.TotalLoops() % 2 == 0;
        if (endsAtStart) {
            Rewind(m, q);
        } else {
            for (SequenceEntry& e : q.entries) {
                if (e.isCallback) continue;
                TweenSlot& t = m._tweens[e.tween];
                if (t.inert) continue;
                if (!Evaluate(m, t, e.span, e.span, false)) t.inert = true;
                e.reached = true;
                e.local = e.span;
            }
        }
        q.completedLoops = q.Forever() ? q.completedLoops + 1 : q.TotalLoops();
        q.position = endsAtStart ? 0 : q.duration;
        if (!m.Invoke(q, index, true, SlotCallbacks::COMPLETE)) return;
        q.completing = false;
    }
    if (q.autoKill)
        m.KillSequence(index);
    else
        q.completed = true;
}

// `started` stays set, so the timeline remains closed to new pieces; the delay is waited out
// again.
void SequenceTimeline::Restart(TweenManager& m, std::uint32_t index) {
    SequenceSlot& q = m._sequences[index];
    if (!q.alive) return;
    Rewind(m, q);
    q.position = 0;
    q.completedLoops = 0;
    q.delayDone = false;
    q.atCycleStart = true;
    q.completed = q.paused = q.completing = false;
}

// Needs `callback` when `tween` is null. Returns false, changing nothing, if the sequence has
// started or the tween is already taken or under way.
bool SequenceTimeline::Place(TweenManager& m, TweenId sequence, Placement placement, float atSeconds,
                             const Tween* tween, Callback<>* callback) {
    SequenceSlot* q = m.SequenceAt(sequence);
    if (!q || q->started) return false;
    float at = placement == Placement::Append ? q->duration
        : placement == Placement::Join        ? q->lastAppendStart
                                              : std::max(atSeconds, 0.0f);
    SequenceEntry entry;
    if (tween) {
        TweenSlot* t = m.TweenAt(tween->Id());
        if (!t || t->inSequence || t->started || t->delayDone || t->completed) return false;
        t->inSequence = true;
        t->path = StepPath::General;
        entry.tween = tween->Id().Slot();
        // Appending at 2 a tween with delay 0.5, a 1 s cycle and 2 loops gives start 2.5, span 2
        // and a new end of 4.5.
        entry.start = at + t->delay;
        entry.span = t->duration * static_cast<float>(t->TotalLoops());
    } else {
        entry.isCallback = true;
        entry.callback = std::move(*callback);
        entry.start = at;
    }
    // Kept without the delay, so a joined tween applies its own from the same point. Callbacks and
    // intervals leave it alone.
    if (placement == Placement::Append && tween) q->lastAppendStart = at;
    q->duration = std::max(q->duration, entry.start + entry.span);
    const auto it = std::upper_bound(q->entries.begin(), q->entries.end(), entry.start,
                                     [](float start, const SequenceEntry& e) { return start < e.start; });
    q->entries.insert(it, std::move(entry));
    return true;
}

// Adds no entry: the later end alone shifts the next append, or prolongs the cycle if nothing
// follows.
bool SequenceTimeline::AppendInterval(TweenManager& m, TweenId sequence, float seconds) {
    SequenceSlot* q = m.SequenceAt(sequence);
    if (!q || q->started) return false;
    q->duration += std::max(seconds, 0.0f);
    return true;
}

} // namespace engine
