/*
 * Tweens and sequences live in two slot pools, and this code creates, steps, edits and frees them.
 * Step advances tweens first: those in mid-cycle with nothing to report get just an eased write
 * through StepShort, the rest go through StepTween, which handles delay, cycle ends, callbacks and
 * completion and then chooses the path for the next step. Sequences follow, driven by
 * SequenceTimeline. Killing has two stages: MarkKilled makes ids stale at once, while FinishKilled
 * frees the slot only when no step or callback is still using it.
 */
#include "engine/tween/TweenManager.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "engine/core/Guarded.h"
#include "engine/core/Transform.h"
#include "engine/tween/LoopWrap.h"
#include "engine/tween/SequenceTimeline.h"

namespace engine {

namespace {

// Built on first use, so a manager with static lifetime can register whatever the initialisation
// order, and the list outlives that manager's destructor.
std::vector<TweenManager*>& LiveManagers() {
    static std::vector<TweenManager*> managers;
    return managers;
}
std::uint32_t nextSerial = 1;

int ComponentCount(TweenValueKind kind) {
    switch (kind) {
    case TweenValueKind::None: return 0;
    case TweenValueKind::Float: return 1;
    case TweenValueKind::Vector2: return 2;
    case TweenValueKind::Vector3: return 3;
    case TweenValueKind::Color:
    case TweenValueKind::Quaternion: return 4;
    }
    return 0;
}

// Slerp that also extrapolates past 0..1, so overshooting eases overshoot rotations too.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    // A quaternion and its negation are the same rotation. Negating one end when the dot product
    // is negative takes the shorter arc: a dot of -0.5 becomes 0.5, an angle of 60 degrees instead
    // of 120.
    float d = Quaternion::Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(theta) approach 0, and the division below would blow up, so
    // they are blended linearly and normalised.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    // Nothing clamps t. With theta at 60 degrees and t = 1.1 the weights are about -0.12 and 1.05,
    // which carries the rotation past b.
    const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion AsQuaternion(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
void Store(Quaternion q, TweenValue& v) { v = {{q.x, q.y, q.z, q.w}}; }

// The comparison is also false for NaN, so a bad delta counts as 0 and cannot poison positions.
double NonNegative(float v) { return v > 0 ? static_cast<double>(v) : 0.0; }

// Both fields of a handle as one number, so comparing two is one comparison.
std::uint64_t KeyOf(ObjectHandle h) {
    static_assert(sizeof(ObjectHandle) == sizeof(std::uint64_t));
    std::uint64_t key;
    std::memcpy(&key, &h, sizeof key);
    return key;
}

// One axis of a world or local position, read and written on its own.
// Empty function objects, so the accessor calls them without an indirection.
template <bool WORLD, int AXIS>
struct AxisGet {
    float operator()(const Transform& t) const {
        const Vector3 p = WORLD ? t.position() : t.localPosition();
        return AXIS == 0 ? p.x : AXIS == 1 ? p.y : p.z;
    }
};
template <bool WORLD, int AXIS>
struct AxisSet {
    void operator()(Transform& t, float v) const {
        // The position is read anew on each write and one axis replaced, so separate tweens of X
        // and Y can run on the same transform without undoing each other.
        Vector3 p = WORLD ? t.position() : t.localPosition();
        (AXIS == 0 ? p.x : AXIS == 1 ? p.y : p.z) = v;
        WORLD ? t.SetPosition(p) : t.SetLocalPosition(p);
    }
};

} // namespace

TweenManager::TweenManager() : _serial(nextSerial++) {
    // Serial 0 is what a default TweenId carries, so it is skipped when the counter wraps.
    if (_serial == 0) _serial = nextSerial++;
    LiveManagers().push_back(this);
    SetCapacity(DEFAULT_TWEEN_CAPACITY, DEFAULT_SEQUENCE_CAPACITY);
}

TweenManager::~TweenManager() {
    // Killing comes before leaving the list, so a handle used while captured objects are destroyed
    // still finds this manager.
    KillAll();
    auto& live = LiveManagers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TweenManager* TweenManager::FromSerial(std::uint32_t serial) {
    // A destroyed manager is no longer listed, so handles may outlive it: their serial matches
    // nothing and they read as stale.
    for (TweenManager* m : LiveManagers())
        if (m->_serial == serial) return m;
    return nullptr;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    _tweens.Reserve(static_cast<std::uint32_t>(std::max(tweens, 0)));
    // Callbacks are kept apart from the tween slots but share their index, so this store is sized
    // from the pool's real capacity, not from the requested number.
    _tweenCallbacks.Reserve(_tweens.Capacity());
    _sequences.Reserve(static_cast<std::uint32_t>(std::max(sequences, 0)));
}

// ---------------------------------------------------------------- creation

void TweenManager::Reset(PlaybackState& s, float duration) {
    // The generation is not reset here. MarkKilled advanced it when the slot last died, and
    // resetting it would bring old ids back to life.
    s.alive = true;
    s.pendingRelease = false;
    s.busy = 0;
    s.started = s.delayDone = s.paused = s.completed = s.completing = false;
    s.ignoreTimeScale = false;
    s.autoKill = true;
    s.loopType = LoopType::Restart;
    s.loops = 1;
    s.completedLoops = 0;
    s.delay = 0;
    s.duration = duration > 0 ? duration : 0;
    // Keeping the inverse turns the division of each step into a multiplication; a zero or
    // negative duration stores 0 in both fields.
    s.inverseDuration = duration > 0 ? 1.0 / duration : 0.0;
    s.position = 0;
    // Something created by a callback during a step carries that step's number and is passed over
    // until the next one.
    s.bornStep = _stepCount;
    s.owner = {};
    s.callbackMask = 0;
}

std::uint32_t TweenManager::NewTween(TweenValueKind kind, float duration) {
    const std::uint32_t i = _tweens.Acquire();
    // Acquire may have grown the pool, so the callback store must follow before the new index is
    // used in it.
    _tweenCallbacks.Reserve(_tweens.Capacity());
    TweenSlot& s = _tweens[i];
    Reset(s, duration);
    s.kind = kind;
    s.ease = Ease::OutQuad;
    // The first step must be general, since delay and start values are handled only there;
    // StepTween may then move the tween to a short path.
    s.path = StepPath::General;
    s.relative = s.inert = s.callEachLoop = s.inSequence = false;
    s.writeTarget = {};
    s.access = nullptr;
    // Zeroed lanes matter later: WriteEased blends all four whatever the kind.
    s.start = s.end = {};
    return i;
}

TweenId TweenManager::IdOf(std::uint32_t index, bool sequence) const {
    const PlaybackState& s = sequence ? static_cast<const PlaybackState&>(_sequences[index]) : _tweens[index];
    return {_serial, Handle<Tween>::OfSlot(index, s.generation), sequence};
}

// The transform shorthands: captureless accessors, so each write is a direct
// call of the transform's own setter.
Tween TweenManager::Move(Transform& t, Vector3 end, float d) {
    return To(
        t, [](Transform& x) { return x.position(); }, [](Transform& x, Vector3 v) { x.SetPosition(v); }, end, d);
}
Tween TweenManager::MoveX(Transform& t, float end, float d) {
    return To(t, AxisGet<true, 0>{}, AxisSet<true, 0>{}, end, d);
}
Tween TweenManager::MoveY(Transform& t, float end, float d) {
    return To(t, AxisGet<true, 1>{}, AxisSet<true, 1>{}, end, d);
}
Tween TweenManager::MoveZ(Transform& t, float end, float d) {
    return To(t, AxisGet<true, 2>{}, AxisSet<true, 2>{}, end, d);
}
Tween TweenManager::LocalMove(Transform& t, Vector3 end, float d) {
    return To(
        t, [](Transform& x) { return x.localPosition(); }, [](Transform& x, Vector3 v) { x.SetLocalPosition(v); }, end,
        d);
}
Tween TweenManager::LocalMoveX(Transform& t, float end, float d) {
    return To(t, AxisGet<false, 0>{}, AxisSet<false, 0>{}, end, d);
}
Tween TweenManager::LocalMoveY(Transform& t, float end, float d) {
    return To(t, AxisGet<false, 1>{}, AxisSet<false, 1>{}, end, d);
}
Tween TweenManager::LocalMoveZ(Transform& t, float end, float d) {
    return To(t, AxisGet<false, 2>{}, AxisSet<false, 2>{}, end, d);
}
// Rotation end values are stored normalised.
Tween TweenManager::Rotate(Transform& t, Quaternion end, float d) {
    return To(
        t, [](Transform& x) { return x.rotation(); }, [](Transform& x, Quaternion q) { x.SetRotation(q); },
        end.Normalized(), d);
}
Tween TweenManager::Rotate(Transform& t, Vector3 endEuler, float d) {
    // A quaternion keeps no turn count, and the slerp takes the shorter arc, so a single-axis turn
    // of more than half a circle goes the other way round.
    return Rotate(t, Quaternion::Euler(endEuler), d);
}
Tween TweenManager::LocalRotate(Transform& t, Quaternion end, float d) {
    return To(
        t, [](Transform& x) { return x.localRotation(); }, [](Transform& x, Quaternion q) { x.SetLocalRotation(q); },
        end.Normalized(), d);
}
Tween TweenManager::LocalRotate(Transform& t, Vector3 endEuler, float d) {
    return LocalRotate(t, Quaternion::Euler(endEuler), d);
}
Tween TweenManager::Scale(Transform& t, Vector3 end, float d) {
    return To(
        t, [](Transform& x) { return x.localScale(); }, [](Transform& x, Vector3 v) { x.SetLocalScale(v); }, end, d);
}
Tween TweenManager::Scale(Transform& t, float uniformEnd, float d) {
    return Scale(t, Vector3{uniformEnd, uniformEnd, uniformEnd}, d);
}

Tween TweenManager::DelayedCall(float seconds, Callback<> callback, bool ignoreTimeScale) {
    // The wait is the tween's duration, not its delay, and the tween has no accessor, so stepping
    // it writes nothing.
    const std::uint32_t i = NewTween(TweenValueKind::None, seconds);
    TweenSlot& s = _tweens[i];
    s.ease = Ease::Linear;
    // The completion callback then fires at each cycle end: 0.5 seconds with 3 loops calls at 0.5,
    // 1.0 and 1.5.
    s.callEachLoop = true;
    s.ignoreTimeScale = ignoreTimeScale;
    // The mask bit is set before the move below, while the callback can still be tested.
    if (callback) s.callbackMask |= SlotCallbacks::COMPLETE;
    _tweenCallbacks[i].onComplete = std::move(callback);
    return Tween(IdOf(i, false));
}

Sequence TweenManager::CreateSequence() {
    const std::uint32_t i = _sequences.Acquire();
    SequenceSlot& q = _sequences[i];
    Reset(q, 0);
    q.entries.clear();
    q.lastAppendStart = 0;
    q.atCycleStart = true;
    return Sequence(IdOf(i, true));
}

// ---------------------------------------------------------------- lookup

TweenSlot* TweenManager::TweenAt(TweenId id) {
    // Order counts here: the slot is touched only once the id is known to belong to this manager
    // and pool and to lie within the slots handed out so far. The generation check then rejects
    // ids of earlier occupants.
    if (id.manager != _serial || id.sequence || id.IsNull() || id.Slot() >= _tweens.HighWater()) return nullptr;
    TweenSlot& s = _tweens[id.Slot()];
    return s.alive && s.generation == id.handle.generation ? &s : nullptr;
}

SequenceSlot* TweenManager::SequenceAt(TweenId id) {
    if (id.manager != _serial || !id.sequence || id.IsNull() || id.Slot() >= _sequences.HighWater()) return nullptr;
    SequenceSlot& s = _sequences[id.Slot()];
    return s.alive && s.generation == id.handle.generation ? &s : nullptr;
}

PlaybackState* TweenManager::StateAt(TweenId id) {
    if (id.sequence) return SequenceAt(id);
    return TweenAt(id);
}

const PlaybackState* TweenManager::StateAt(TweenId id) const { return const_cast<TweenManager*>(this)->StateAt(id); }

PlaybackState* TweenManager::EditAt(TweenId id) {
    if (id.sequence) return SequenceAt(id);
    TweenSlot* s = TweenAt(id);
    // StepShort tests neither pause nor completion, so a tween left on a short path would ignore
    // the edit. The general step picks a path again from the new state.
    if (s) s->path = StepPath::General;
    return s;
}

bool TweenManager::GuardsAlive(const PlaybackState& s, ObjectHandle writeTarget) {
    // A null handle means there is nothing to guard, while a handle that no longer resolves means
    // its object was destroyed.
    if (!s.owner.IsNull() && !Object::Resolve(s.owner)) return false;
    return writeTarget.IsNull() || Object::Resolve(writeTarget);
}

const Callback<>* TweenManager::CompletionCallback(const Tween& tween) const {
    const TweenId id = tween.Id();
    if (!StateAt(id)) return nullptr;
    // A live tween without a callback yields a pointer to an empty callback, not nullptr.
    return &const_cast<TweenManager*>(this)->CallbacksOf(id.Slot(), id.sequence).onComplete;
}

bool TweenManager::IsTweening(const Object& owner) const {
    const ObjectHandle h = owner.Handle();
    if (h.IsNull()) return false;
    // Inert tweens are nested ones that KillOf has already counted as killed, although their slots
    // live on until the sequence goes.
    for (std::uint32_t i = 0; i < _tweens.HighWater(); ++i)
        if (_tweens[i].alive && !_tweens[i].inert && _tweens[i].owner == h) return true;
    for (std::uint32_t i = 0; i < _sequences.HighWater(); ++i)
        if (_sequences[i].alive && _sequences[i].owner == h) return true;
    return false;
}

// ---------------------------------------------------------------- writing

bool TweenManager::Startup(TweenSlot& s, Object* target) {
    // Set once and kept through RestartTween. A second startup of a relative tween would add the
    // offset again: start 3 and offset 2 give end 5, and a repeat would give 8.
    s.started = true;
    if (!s.access) return true;
    if (!Guarded([&] { s.access->read(s.context, target, s.start.v); })) return false;
    if (s.relative) {
        if (s.kind == TweenValueKind::Quaternion) {
            Store(AsQuaternion(s.start) * AsQuaternion(s.end), s.end);
        } else {
            for (int c = 0; c < ComponentCount(s.kind); ++c) s.end.v[c] += s.start.v[c];
        }
    }
    return true;
}

bool TweenManager::WriteProgress(TweenSlot& s, int cycle, float progress) {
    if (!s.access) {
        // A delayed call has no start values to read, but NextPath requires this flag before it
        // grants a short path.
        s.started = true;
        return true;
    }
    Object* target = nullptr;
    if (!s.writeTarget.IsNull() && !(target = Object::Resolve(s.writeTarget))) return false;
    // Start values are read at the first write, not at creation, so a delayed tween starts from
    // wherever its object is by then.
    if (!s.started && !Startup(s, target)) return false;
    // Odd yoyo cycles mirror the progress before easing, so 0.25 becomes 0.75 and the way back
    // retraces the same curve.
    if (s.loopType == LoopType::Yoyo && (cycle & 1)) progress = 1.0f - progress;
    return WriteEased(s, target, progress);
}

inline bool TweenManager::WriteEased(TweenSlot& s, Object* target, float progress) {
    // The eased value may leave 0..1: from 2 to 10, 0.5 writes 6 and 1.1 writes 10.8.
    const float e = Evaluate(s.ease, progress);
    TweenValue v;
    if (s.kind == TweenValueKind::Quaternion) {
        Store(SlerpUnclamped(AsQuaternion(s.start), AsQuaternion(s.end), e), v);
    } else {
        // All four lanes: unused ones hold zeros, and one vector operation beats a counted loop.
        for (int c = 0; c < 4; ++c) v.v[c] = s.start.v[c] + (s.end.v[c] - s.start.v[c]) * e;
    }
    return Guarded([&] { s.access->write(s.context, target, v.v); });
}

bool TweenManager::WriteAt(TweenSlot& s, int cycle, double position) {
    // Rounding in the product could slightly exceed 1, hence the min. A zero-length cycle counts
    // as finished.
    const float progress = s.duration > 0 ? static_cast<float>(std::min(position * s.inverseDuration, 1.0)) : 1.0f;
    return WriteProgress(s, cycle, progress);
}

// The number of the last cycle decides where a yoyo rests: 2 loops end on cycle 1, mirrored to the
// start value, and 3 loops end on cycle 2 at the end value. A forever loop uses cycle 0 and so
// ends forward.
bool TweenManager::WriteFinal(TweenSlot& s) { return WriteProgress(s, s.Forever() ? 0 : s.TotalLoops() - 1, 1.0f); }

// ---------------------------------------------------------------- stepping

void TweenManager::Step(float gameDelta, float realDelta) {
    // A callback that steps the manager again would advance tweens twice in one frame.
    if (_stepping) return;
    _stepping = true;
    // Clearing in a destructor covers every way out of the function; a flag left set would block
    // all later steps.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{_stepping};
    // Raised before any callback can run, so bornStep tells tweens made during this step from
    // older ones.
    ++_stepCount;
    const double game = NonNegative(gameDelta), real = NonNegative(realDelta);
    // Tweens made by callbacks meanwhile lie past this mark or wait for the next step.
    const std::uint32_t tweens = _tweens.HighWater();
    constexpr std::uint32_t CHUNK = decltype(_tweens)::CHUNK_SIZE;
    for (std::uint32_t first = 0; first < tweens; first += CHUNK) {
        TweenSlot* chunk = _tweens.ChunkOf(first);
        // The last chunk may be partly used: with chunks of 4 and a mark of 10 the counts would be
        // 4, 4 and 2.
        const std::uint32_t count = std::min(CHUNK, tweens - first);
        for (std::uint32_t k = 0; k < count; ++k) {
            TweenSlot& s = chunk[k];
            const double delta = s.ignoreTimeScale ? real : game;
            // The short path may run before the checks below because edits and kills set the path
            // back to General. When StepShort declines, the tween falls through to the general
            // step with the same delta.
            if (s.path != StepPath::General && StepShort(s, first + k, delta)) continue;
            if (!s.alive || s.inSequence || s.paused || s.completed || s.bornStep == _stepCount) continue;
            StepTween(first + k, delta);
        }
    }
    const std::uint32_t sequences = _sequences.HighWater();
    for (std::uint32_t i = 0; i < sequences; ++i) {
        const SequenceSlot& q = _sequences[i];
        if (!q.alive || q.paused || q.completed || q.bornStep == _stepCount) continue;
        SequenceTimeline::Step(*this, i, q.ignoreTimeScale ? real : game);
    }
}

inline bool TweenManager::StepShort(TweenSlot& s, std::uint32_t index, double delta) {
    const double position = s.position + delta;
    // Nothing has been stored yet, so declining is free of side effects. At position 0.9 with
    // duration 1 and a delta of 0.2 the cycle would end, and StepTween redoes the whole step from
    // 0.9.
    if (!(position < s.duration)) return false;
    Object* target = nullptr;
    // A dead target is left to StepTween, whose guard check kills the tween.
    if (!s.writeTarget.IsNull() && !(target = Object::Resolve(s.writeTarget))) return false;
    // Most owners are the write target, checked just above.
    if (KeyOf(s.owner) != KeyOf(s.writeTarget) && !s.owner.IsNull() && !Object::Resolve(s.owner)) return false;
    s.position = position;
    if (!s.access) return true;
    // Below the cycle's end; where rounding reaches 1, the ease's clamp gives what the general step's min would.
    float progress = static_cast<float>(position * s.inverseDuration);
    if (s.path == StepPath::Backward) progress = 1.0f - progress;
    // The setter may kill this tween: its slot, and the setter, are freed only after it returns.
    ++s.busy;
    const bool wrote = WriteEased(s, target, progress);
    --s.busy;
    // A failed write kills the tween. Otherwise FinishKilled frees the slot if the setter killed
    // it, and does nothing for a living tween.
    if (!wrote)
        MarkKilled(s, index, false);
    else
        FinishKilled(s, index, false);
    return true;
}

StepPath TweenManager::NextPath(const TweenSlot& s) {
    const bool running = s.alive && !s.inSequence && s.started && s.delayDone && !s.paused && !s.completed &&
        !s.completing && s.duration > 0;
    // An update callback must run on every step, so it keeps the tween on the general path. The
    // other callbacks belong to cycle ends, which StepShort declines anyway.
    if (!running || (s.callbackMask & SlotCallbacks::UPDATE)) return StepPath::General;
    return s.loopType == LoopType::Yoyo && (s.completedLoops & 1) ? StepPath::Backward : StepPath::Forward;
}

void TweenManager::StepTween(std::uint32_t index, double delta) {
    TweenSlot& s = _tweens[index];
    // While this scope holds the slot busy, a kill from a setter or callback leaves it in place,
    // so s stays usable to the end of the step.
    BusyScope scope(*this, s, index, false);
    // Reset first, so each early return below leaves the tween on the general path.
    s.path = StepPath::General;
    if (!GuardsAlive(s, s.writeTarget)) return MarkKilled(s, index, false);
    if (!s.delayDone) {
        // During the delay, position is the delay's clock and the surplus goes into the first
        // cycle: delay 1, position 0.9 and delta 0.3 start the cycle with 0.2.
        s.position += delta;
        if (s.position < s.delay) return;
        delta = s.position - s.delay;
        s.position = 0;
        s.delayDone = true;
    }
    const int total = s.TotalLoops();
    double cycles = 1;
    bool finished = false;
    if (s.duration <= 0) {
        // One cycle per step: a forever loop of length 0 must not spin.
        finished = !s.Forever();
        // A finite tween of length 0 finishes all its loops in this one step, and cycles stays 1,
        // so its step callback runs once.
        s.completedLoops = finished ? total : LoopWrap::AddForever(s.completedLoops, 1);
    } else {
        // With duration 2, position 1.5 and delta 3, the total of 4.5 holds 2 whole cycles and 0.5
        // over. If 1 of 3 loops was done, 2 were left and the tween finishes; with 5 loops it goes
        // on at 3 done and position 0.5.
        const LoopWrap wrap = LoopWrap::Of(s.position + delta, s.duration);
        const int left = total - s.completedLoops;
        finished = !s.Forever() && wrap.cycles >= left;
        cycles = finished ? left : wrap.cycles;
        if (finished) {
            s.completedLoops = total;
            s.position = s.duration;
        } else {
            if (wrap.cycles > 0)
                s.completedLoops = s.Forever() ? LoopWrap::AddForever(s.completedLoops, wrap.cycles)
                                               : s.completedLoops + static_cast<int>(wrap.cycles);
            s.position = wrap.position;
        }
    }
    // The cap limits only the calls, so a tiny cycle under a long delta cannot flood the step with
    // callbacks; completedLoops above still counts each cycle.
    const int cyclesEnded = static_cast<int>(std::min(cycles, double(LoopWrap::MAX_CYCLE_CALLS_PER_STEP)));
    // From here a Complete() from inside a callback must not finish it twice.
    if (finished) s.completing = true;
    // The value is written before any callback runs, so callbacks see the new state. A forever
    // loop of length 0 writes the end of the cycle just counted, which makes a yoyo alternate
    // between its two ends.
    const bool wrote = finished ? WriteFinal(s)
        : s.duration <= 0       ? WriteProgress(s, s.completedLoops - 1, 1.0f)
                                : WriteAt(s, s.completedLoops, s.position);
    if (!wrote) return MarkKilled(s, index, false);
    // Invoke returns false once the tween is dead, and the step must stop there rather than finish
    // it again.
    if (!Invoke(s, index, false, SlotCallbacks::UPDATE)) return;
    for (int c = 0; c < cyclesEnded; ++c) {
        if (s.callEachLoop && !Invoke(s, index, false, SlotCallbacks::COMPLETE)) return;
        if (!Invoke(s, index, false, SlotCallbacks::STEP_COMPLETE)) return;
    }
    if (!finished) {
        // Chosen after the callbacks, so a pause or a new loop type set by one of them is taken
        // into account.
        s.path = NextPath(s);
        return;
    }
    // Delayed calls are left out because the loop above already made their call for the last
    // cycle.
    if (!s.callEachLoop && !Invoke(s, index, false, SlotCallbacks::COMPLETE)) return;
    s.completing = false;
    // Read after the callbacks, so the completion callback can still decide whether the tween
    // stays.
    if (s.autoKill)
        MarkKilled(s, index, false);
    else
        s.completed = true;
}

bool TweenManager::Invoke(PlaybackState& s, std::uint32_t index, bool sequence, const Callback<>& callback) {
    if (!callback) return s.alive;
    {
        BusyScope scope(*this, s, index, sequence);
        SlotCallbacks& callbacks = CallbacksOf(index, sequence);
        // Callbacks can nest, for example when an update callback completes its own tween.
        // Restoring the outer one keeps SetCallback from replacing a callback that is still
        // running.
        const Callback<>* outer = callbacks.running;
        callbacks.running = &callback;
        // The result is dropped on purpose: unlike a failed write, a failed callback does not kill
        // the tween.
        Guarded([&] { callback(); });
        callbacks.running = outer;
    }
    return s.alive;
}

// ---------------------------------------------------------------- control

void TweenManager::CompleteTween(std::uint32_t index) {
    TweenSlot& s = _tweens[index];
    // The completing flag stops a completion callback from completing its tween again without end.
    if (!s.alive || s.completing || s.inSequence) return;
    BusyScope scope(*this, s, index, false);
    s.path = StepPath::General;
    if (!GuardsAlive(s, s.writeTarget)) return MarkKilled(s, index, false);
    // A tween already held at its end is not written or reported again, but it still dies here if
    // auto-kill was turned on since.
    if (!s.completed) {
        s.completing = true;
        s.delayDone = true;
        // A forever loop just counts its current cycle as done, while a finite tween jumps to its
        // full count, so 1 of 3 becomes 3. Only the completion callback follows; skipped cycles
        // get no step callback.
        s.completedLoops = s.Forever() ? s.completedLoops + 1 : s.TotalLoops();
        s.position = s.duration;
        if (!WriteFinal(s)) return MarkKilled(s, index, false);
        if (!Invoke(s, index, false, SlotCallbacks::COMPLETE)) return;
        s.completing = false;
    }
    if (s.autoKill)
        MarkKilled(s, index, false);
    else
        s.completed = true;
}

void TweenManager::RestartTween(std::uint32_t index) {
    TweenSlot& s = _tweens[index];
    if (!s.alive || s.inSequence) return;
    s.path = StepPath::General;
    // A tween that never started has read no start values, so there is nothing to put back.
    if (s.started && !WriteProgress(s, 0, 0.0f)) return MarkKilled(s, index, false);
    s.delayDone = false;
    // Position becomes the delay's clock again, as delayDone was just cleared.
    s.position = 0;
    s.completedLoops = 0;
    s.completed = s.paused = s.completing = false;
}

bool TweenManager::Kill(const Tween& tween, bool complete) {
    const TweenId id = tween.Id();
    PlaybackState* s = StateAt(id);
    // A nested tween is refused, since its sequence still refers to the slot.
    if (!s || (!id.sequence && _tweens[id.Slot()].inSequence)) return false;
    if (id.sequence) {
        if (complete) SequenceTimeline::Complete(*this, id.Slot());
        // Completing may already have killed it through auto-kill; the second test catches one
        // that is kept alive at its end.
        if (s->alive) KillSequence(id.Slot());
    } else {
        if (complete) CompleteTween(id.Slot());
        if (s->alive) KillTween(id.Slot());
    }
    return true;
}

int TweenManager::KillOf(ObjectHandle owner, bool complete) {
    if (owner.IsNull()) return 0;
    int count = 0;
    // Sequences go first because KillSequence takes the nested tweens along. A sequence and two
    // nested tweens with the same owner then count as 1, not 3.
    for (std::uint32_t i = 0; i < _sequences.HighWater(); ++i) {
        SequenceSlot& q = _sequences[i];
        if (!q.alive || q.owner != owner) continue;
        ++count;
        if (complete) SequenceTimeline::Complete(*this, i);
        if (q.alive) KillSequence(i);
    }
    for (std::uint32_t i = 0; i < _tweens.HighWater(); ++i) {
        TweenSlot& s = _tweens[i];
        if (!s.alive || s.owner != owner || s.inert) continue;
        ++count;
        if (s.inSequence) {
            // The surrounding sequence lives on and its entries hold this slot's index, so the
            // tween is only marked, and KillSequence kills it later.
            s.inert = true;
            continue;
        }
        if (complete) CompleteTween(i);
        if (s.alive) KillTween(i);
    }
    return count;
}

void TweenManager::KillAll() {
    // Nested tweens die with their sequences, which leaves the second loop the free-standing ones.
    // No completion callbacks are called.
    for (std::uint32_t i = 0; i < _sequences.HighWater(); ++i)
        if (_sequences[i].alive) KillSequence(i);
    for (std::uint32_t i = 0; i < _tweens.HighWater(); ++i)
        if (_tweens[i].alive) KillTween(i);
}

void TweenManager::KillTween(std::uint32_t index) { MarkKilled(_tweens[index], index, false); }

void TweenManager::KillSequence(std::uint32_t index) {
    SequenceSlot& q = _sequences[index];
    if (!q.alive) return;
    // The sequence itself is marked last, because its release clears the very list this loop
    // walks. Callback entries own no tween slot.
    for (const SequenceEntry& e : q.entries)
        if (!e.isCallback) MarkKilled(_tweens[e.tween], e.tween, false);
    MarkKilled(q, index, true);
}

void TweenManager::MarkKilled(PlaybackState& s, std::uint32_t index, bool sequence) {
    // Repeated kills are harmless: the generation advances once per life.
    if (!s.alive) return;
    // Step tries the short path before it looks at alive, so a dead slot must not keep one.
    if (!sequence) _tweens[index].path = StepPath::General;
    s.alive = false;
    // Advanced now, not at release, so old ids are stale even while a running callback delays the
    // release.
    s.generation = Handle<Tween>::NextGeneration(s.generation);
    s.pendingRelease = true;
    FinishKilled(s, index, sequence);
}

void TweenManager::FinishKilled(PlaybackState& s, std::uint32_t index, bool sequence) {
    // Reached from the kill itself and again after a setter returns; whichever call finds the slot
    // dead, idle and still pending does the release.
    if (s.alive || s.busy > 0 || !s.pendingRelease) return;
    // Cleared before releasing, so a captured object's destructor that leads back here cannot
    // release the slot twice.
    s.pendingRelease = false;
    if (sequence)
        ReleaseSequence(index);
    else
        ReleaseTween(index);
}

void TweenManager::ReleaseTween(std::uint32_t index) {
    TweenSlot& s = _tweens[index];
    _tweenCallbacks[index] = {};
    s.callbackMask = 0;
    // Ends the getter and setter (and what they captured) now, not at the slot's reuse.
    if (s.access && s.access->release) s.access->release(s.context);
    s.access = nullptr;
    s.inSequence = false;
    // Handing the slot back comes last, so a new tween cannot take it while its old callbacks or
    // context are still being destroyed.
    _tweens.Release(index);
}

void TweenManager::ReleaseSequence(std::uint32_t index) {
    SequenceSlot& q = _sequences[index];
    q.callbacks = {};
    q.callbackMask = 0;
    // Only the list is dropped here; KillSequence has already marked the nested tweens, and each
    // slot is freed on its own.
    q.entries.clear();
    _sequences.Release(index);
}

} // namespace engine
