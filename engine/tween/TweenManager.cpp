#include "engine/tween/TweenManager.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "engine/core/Guarded.h"
#include "engine/core/Transform.h"
#include "engine/tween/LoopWrap.h"
#include "engine/tween/SequenceTimeline.h"

namespace engine {

namespace {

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
    float d = Quaternion::Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion AsQuaternion(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
void Store(Quaternion q, TweenValue& v) { v = {{q.x, q.y, q.z, q.w}}; }
Vector3 AsVector3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
void Store(Vector3 p, TweenValue& v) { v = {{p.x, p.y, p.z, 0}}; }

void ReadProperty(const TweenSlot& s, Object* target, TweenValue& out) {
    if (s.property == TweenProperty::Custom) {
        s.getter(target, out.v);
        return;
    }
    auto& t = *static_cast<Transform*>(target);
    switch (s.property) {
    case TweenProperty::Position: Store(t.position(), out); break;
    case TweenProperty::PositionX: out.v[0] = t.position().x; break;
    case TweenProperty::PositionY: out.v[0] = t.position().y; break;
    case TweenProperty::PositionZ: out.v[0] = t.position().z; break;
    case TweenProperty::LocalPosition: Store(t.localPosition(), out); break;
    case TweenProperty::LocalPositionX: out.v[0] = t.localPosition().x; break;
    case TweenProperty::LocalPositionY: out.v[0] = t.localPosition().y; break;
    case TweenProperty::LocalPositionZ: out.v[0] = t.localPosition().z; break;
    case TweenProperty::Rotation: Store(t.rotation(), out); break;
    case TweenProperty::LocalRotation: Store(t.localRotation(), out); break;
    case TweenProperty::LocalScale: Store(t.localScale(), out); break;
    case TweenProperty::None:
    case TweenProperty::Custom: break;
    }
}

void WriteProperty(const TweenSlot& s, Object* target, const TweenValue& v) {
    if (s.property == TweenProperty::Custom) {
        s.setter(target, v.v);
        return;
    }
    auto& t = *static_cast<Transform*>(target);
    const auto axis = [&](bool world, int index) {
        Vector3 p = world ? t.position() : t.localPosition();
        (index == 0 ? p.x : index == 1 ? p.y : p.z) = v.v[0];
        world ? t.SetPosition(p) : t.SetLocalPosition(p);
    };
    switch (s.property) {
    case TweenProperty::Position: t.SetPosition(AsVector3(v)); break;
    case TweenProperty::PositionX: axis(true, 0); break;
    case TweenProperty::PositionY: axis(true, 1); break;
    case TweenProperty::PositionZ: axis(true, 2); break;
    case TweenProperty::LocalPosition: t.SetLocalPosition(AsVector3(v)); break;
    case TweenProperty::LocalPositionX: axis(false, 0); break;
    case TweenProperty::LocalPositionY: axis(false, 1); break;
    case TweenProperty::LocalPositionZ: axis(false, 2); break;
    case TweenProperty::Rotation: t.SetRotation(AsQuaternion(v)); break;
    case TweenProperty::LocalRotation: t.SetLocalRotation(AsQuaternion(v)); break;
    case TweenProperty::LocalScale: t.SetLocalScale(AsVector3(v)); break;
    case TweenProperty::None:
    case TweenProperty::Custom: break;
    }
}

double NonNegative(float v) { return v > 0 ? static_cast<double>(v) : 0.0; }

// A transform tween's end value in the slot's four floats; rotations are
// stored normalised.
struct EndValue {
    float v[4];
};
EndValue EndOf(float x) { return {{x, 0, 0, 0}}; }
EndValue EndOf(Vector3 p) { return {{p.x, p.y, p.z, 0}}; }
EndValue EndOf(Quaternion q) {
    q = q.Normalized();
    return {{q.x, q.y, q.z, q.w}};
}

} // namespace

TweenManager::TweenManager() : _serial(nextSerial++) {
    if (_serial == 0) _serial = nextSerial++;
    LiveManagers().push_back(this);
    SetCapacity(DEFAULT_TWEEN_CAPACITY, DEFAULT_SEQUENCE_CAPACITY);
}

TweenManager::~TweenManager() {
    KillAll();
    auto& live = LiveManagers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TweenManager* TweenManager::FromSerial(std::uint32_t serial) {
    for (TweenManager* m : LiveManagers())
        if (m->_serial == serial) return m;
    return nullptr;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    _tweens.Reserve(static_cast<std::uint32_t>(std::max(tweens, 0)));
    _tweenCallbacks.Reserve(_tweens.Capacity());
    _sequences.Reserve(static_cast<std::uint32_t>(std::max(sequences, 0)));
}

// ---------------------------------------------------------------- creation

void TweenManager::Reset(PlaybackState& s, float duration) {
    s.alive = true;
    s.pendingRelease = false;
    s.busy = 0;
    s.running = nullptr;
    s.started = s.delayDone = s.paused = s.completed = s.completing = false;
    s.ignoreTimeScale = false;
    s.autoKill = true;
    s.loopType = LoopType::Restart;
    s.loops = 1;
    s.completedLoops = 0;
    s.delay = 0;
    s.duration = duration > 0 ? duration : 0;
    s.inverseDuration = duration > 0 ? 1.0 / duration : 0.0;
    s.delayElapsed = 0;
    s.position = 0;
    s.bornStep = _stepCount;
    s.owner = {};
    s.callbackMask = 0;
}

std::uint32_t TweenManager::NewTween(TweenProperty property, TweenValueKind kind, float duration) {
    const std::uint32_t i = _tweens.Acquire();
    _tweenCallbacks.Reserve(_tweens.Capacity());
    TweenSlot& s = _tweens[i];
    Reset(s, duration);
    s.property = property;
    s.kind = kind;
    s.ease = Ease::OutQuad;
    s.relative = s.inert = s.callEachLoop = false;
    s.writeTarget = {};
    s.start = s.end = {};
    s.sequence = -1;
    s.seqReached = false;
    s.seqLocal = 0;
    return i;
}

TweenId TweenManager::IdOf(std::uint32_t index, bool sequence) const {
    const PlaybackState& s = sequence ? static_cast<const PlaybackState&>(_sequences[index]) : _tweens[index];
    return {_serial, Handle<Tween>::OfSlot(index, s.generation), sequence};
}

Tween TweenManager::CreateCustom(ObjectHandle target, TweenValueKind kind, TweenSlot::Getter getter,
                                 TweenSlot::Setter setter, const float* end, float duration) {
    const std::uint32_t i = NewTween(TweenProperty::Custom, kind, duration);
    TweenSlot& s = _tweens[i];
    s.writeTarget = target;
    s.owner = target;
    s.getter = std::move(getter);
    s.setter = std::move(setter);
    std::copy(end, end + 4, s.end.v);
    return Tween(IdOf(i, false));
}

Tween TweenManager::CreateProperty(Transform& target, TweenProperty property, TweenValueKind kind, const float* end,
                                   float duration) {
    const std::uint32_t i = NewTween(property, kind, duration);
    TweenSlot& s = _tweens[i];
    s.writeTarget = target.Handle();
    s.owner = target.Handle();
    std::copy(end, end + 4, s.end.v);
    return Tween(IdOf(i, false));
}

Tween TweenManager::Move(Transform& t, Vector3 end, float d) {
    return CreateProperty(t, TweenProperty::Position, TweenValueKind::Vector3, EndOf(end).v, d);
}
Tween TweenManager::MoveX(Transform& t, float end, float d) {
    return CreateProperty(t, TweenProperty::PositionX, TweenValueKind::Float, EndOf(end).v, d);
}
Tween TweenManager::MoveY(Transform& t, float end, float d) {
    return CreateProperty(t, TweenProperty::PositionY, TweenValueKind::Float, EndOf(end).v, d);
}
Tween TweenManager::MoveZ(Transform& t, float end, float d) {
    return CreateProperty(t, TweenProperty::PositionZ, TweenValueKind::Float, EndOf(end).v, d);
}
Tween TweenManager::LocalMove(Transform& t, Vector3 end, float d) {
    return CreateProperty(t, TweenProperty::LocalPosition, TweenValueKind::Vector3, EndOf(end).v, d);
}
Tween TweenManager::LocalMoveX(Transform& t, float end, float d) {
    return CreateProperty(t, TweenProperty::LocalPositionX, TweenValueKind::Float, EndOf(end).v, d);
}
Tween TweenManager::LocalMoveY(Transform& t, float end, float d) {
    return CreateProperty(t, TweenProperty::LocalPositionY, TweenValueKind::Float, EndOf(end).v, d);
}
Tween TweenManager::LocalMoveZ(Transform& t, float end, float d) {
    return CreateProperty(t, TweenProperty::LocalPositionZ, TweenValueKind::Float, EndOf(end).v, d);
}
Tween TweenManager::Rotate(Transform& t, Quaternion end, float d) {
    return CreateProperty(t, TweenProperty::Rotation, TweenValueKind::Quaternion, EndOf(end).v, d);
}
Tween TweenManager::Rotate(Transform& t, Vector3 endEuler, float d) {
    return Rotate(t, Quaternion::Euler(endEuler), d);
}
Tween TweenManager::LocalRotate(Transform& t, Quaternion end, float d) {
    return CreateProperty(t, TweenProperty::LocalRotation, TweenValueKind::Quaternion, EndOf(end).v, d);
}
Tween TweenManager::LocalRotate(Transform& t, Vector3 endEuler, float d) {
    return LocalRotate(t, Quaternion::Euler(endEuler), d);
}
Tween TweenManager::Scale(Transform& t, Vector3 end, float d) {
    return CreateProperty(t, TweenProperty::LocalScale, TweenValueKind::Vector3, EndOf(end).v, d);
}
Tween TweenManager::Scale(Transform& t, float uniformEnd, float d) {
    return Scale(t, Vector3{uniformEnd, uniformEnd, uniformEnd}, d);
}

Tween TweenManager::DelayedCall(float seconds, Callback<> callback, bool ignoreTimeScale) {
    const std::uint32_t i = NewTween(TweenProperty::None, TweenValueKind::None, seconds);
    TweenSlot& s = _tweens[i];
    s.ease = Ease::Linear;
    s.callEachLoop = true;
    s.ignoreTimeScale = ignoreTimeScale;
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

bool TweenManager::GuardsAlive(const PlaybackState& s, ObjectHandle writeTarget) {
    if (!s.owner.IsNull() && !Object::Resolve(s.owner)) return false;
    return writeTarget.IsNull() || Object::Resolve(writeTarget);
}

const Callback<>* TweenManager::CompletionCallback(const Tween& tween) const {
    const TweenId id = tween.Id();
    if (!StateAt(id)) return nullptr;
    return &const_cast<TweenManager*>(this)->CallbacksOf(id.Slot(), id.sequence).onComplete;
}

bool TweenManager::IsTweening(const Object& owner) const {
    const ObjectHandle h = owner.Handle();
    if (h.IsNull()) return false;
    for (std::uint32_t i = 0; i < _tweens.HighWater(); ++i)
        if (_tweens[i].alive && !_tweens[i].inert && _tweens[i].owner == h) return true;
    for (std::uint32_t i = 0; i < _sequences.HighWater(); ++i)
        if (_sequences[i].alive && _sequences[i].owner == h) return true;
    return false;
}

// ---------------------------------------------------------------- writing

bool TweenManager::Startup(TweenSlot& s, Object* target) {
    s.started = true;
    if (s.property == TweenProperty::None) return true;
    if (!Guarded([&] { ReadProperty(s, target, s.start); })) return false;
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
    if (s.property == TweenProperty::None) {
        s.started = true;
        return true;
    }
    Object* target = nullptr;
    if (!s.writeTarget.IsNull() && !(target = Object::Resolve(s.writeTarget))) return false;
    if (!s.started && !Startup(s, target)) return false;
    if (s.loopType == LoopType::Yoyo && (cycle & 1)) progress = 1.0f - progress;
    const float e = Evaluate(s.ease, progress);
    TweenValue v;
    if (s.kind == TweenValueKind::Quaternion) {
        Store(SlerpUnclamped(AsQuaternion(s.start), AsQuaternion(s.end), e), v);
    } else {
        // All four lanes: unused ones hold zeros, and one vector operation beats a counted loop.
        for (int c = 0; c < 4; ++c) v.v[c] = s.start.v[c] + (s.end.v[c] - s.start.v[c]) * e;
    }
    return Guarded([&] { WriteProperty(s, target, v); });
}

bool TweenManager::WriteAt(TweenSlot& s, int cycle, double position) {
    const float progress = s.duration > 0 ? static_cast<float>(std::min(position * s.inverseDuration, 1.0)) : 1.0f;
    return WriteProgress(s, cycle, progress);
}

bool TweenManager::WriteFinal(TweenSlot& s) { return WriteProgress(s, s.Forever() ? 0 : s.TotalLoops() - 1, 1.0f); }

// ---------------------------------------------------------------- stepping

void TweenManager::Step(float gameDelta, float realDelta) {
    // A callback that steps the manager again would advance tweens twice in one frame.
    if (_stepping) return;
    _stepping = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{_stepping};
    ++_stepCount;
    const double game = NonNegative(gameDelta), real = NonNegative(realDelta);
    const std::uint32_t tweens = _tweens.HighWater();
    for (std::uint32_t i = 0; i < tweens; ++i) {
        const TweenSlot& s = _tweens[i];
        if (!s.alive || s.sequence >= 0 || s.paused || s.completed || s.bornStep == _stepCount) continue;
        StepTween(i, s.ignoreTimeScale ? real : game);
    }
    const std::uint32_t sequences = _sequences.HighWater();
    for (std::uint32_t i = 0; i < sequences; ++i) {
        const SequenceSlot& q = _sequences[i];
        if (!q.alive || q.paused || q.completed || q.bornStep == _stepCount) continue;
        SequenceTimeline::Step(*this, i, q.ignoreTimeScale ? real : game);
    }
}

void TweenManager::StepTween(std::uint32_t index, double delta) {
    TweenSlot& s = _tweens[index];
    BusyScope scope(*this, s, index, false);
    if (!GuardsAlive(s, s.writeTarget)) return MarkKilled(s, index, false);
    if (!s.delayDone) {
        s.delayElapsed += delta;
        if (s.delayElapsed < s.delay) return;
        delta = s.delayElapsed - s.delay;
        s.delayDone = true;
    }
    const int total = s.TotalLoops();
    double cycles = 1;
    bool finished = false;
    if (s.duration <= 0) {
        // One cycle per step: a forever loop of length 0 must not spin.
        finished = !s.Forever();
        s.completedLoops = finished ? total : LoopWrap::AddForever(s.completedLoops, 1);
    } else {
        const LoopWrap wrap = LoopWrap::Of(s.position + delta, s.duration);
        const int left = total - s.completedLoops;
        finished = !s.Forever() && wrap.cycles >= left;
        cycles = finished ? left : wrap.cycles;
        if (finished) {
            s.completedLoops = total;
            s.position = s.duration;
        } else {
            s.completedLoops = s.Forever() ? LoopWrap::AddForever(s.completedLoops, wrap.cycles)
                                           : s.completedLoops + static_cast<int>(wrap.cycles);
            s.position = wrap.position;
        }
    }
    const int cyclesEnded = static_cast<int>(std::min(cycles, double(LoopWrap::MAX_CYCLE_CALLS_PER_STEP)));
    // From here a Complete() from inside a callback must not finish it twice.
    if (finished) s.completing = true;
    const bool wrote = finished ? WriteFinal(s)
        : s.duration <= 0       ? WriteProgress(s, s.completedLoops - 1, 1.0f)
                                : WriteAt(s, s.completedLoops, s.position);
    if (!wrote) return MarkKilled(s, index, false);
    if (!Invoke(s, index, false, SlotCallbacks::UPDATE)) return;
    for (int c = 0; c < cyclesEnded; ++c) {
        if (s.callEachLoop && !Invoke(s, index, false, SlotCallbacks::COMPLETE)) return;
        if (!Invoke(s, index, false, SlotCallbacks::STEP_COMPLETE)) return;
    }
    if (!finished) return;
    if (!s.callEachLoop && !Invoke(s, index, false, SlotCallbacks::COMPLETE)) return;
    s.completing = false;
    if (s.autoKill)
        MarkKilled(s, index, false);
    else
        s.completed = true;
}

bool TweenManager::Invoke(PlaybackState& s, std::uint32_t index, bool sequence, const Callback<>& callback) {
    if (!callback) return s.alive;
    {
        BusyScope scope(*this, s, index, sequence);
        const Callback<>* outer = s.running;
        s.running = &callback;
        Guarded([&] { callback(); });
        s.running = outer;
    }
    return s.alive;
}

// ---------------------------------------------------------------- control

void TweenManager::CompleteTween(std::uint32_t index) {
    TweenSlot& s = _tweens[index];
    if (!s.alive || s.completing || s.sequence >= 0) return;
    BusyScope scope(*this, s, index, false);
    if (!GuardsAlive(s, s.writeTarget)) return MarkKilled(s, index, false);
    if (!s.completed) {
        s.completing = true;
        s.delayDone = true;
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
    if (!s.alive || s.sequence >= 0) return;
    if (s.started && !WriteProgress(s, 0, 0.0f)) return MarkKilled(s, index, false);
    s.delayDone = false;
    s.delayElapsed = 0;
    s.position = 0;
    s.completedLoops = 0;
    s.completed = s.paused = s.completing = false;
}

bool TweenManager::Kill(const Tween& tween, bool complete) {
    const TweenId id = tween.Id();
    PlaybackState* s = StateAt(id);
    if (!s || (!id.sequence && _tweens[id.Slot()].sequence >= 0)) return false;
    if (id.sequence) {
        if (complete) SequenceTimeline::Complete(*this, id.Slot());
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
        if (s.sequence >= 0) {
            s.inert = true;
            continue;
        }
        if (complete) CompleteTween(i);
        if (s.alive) KillTween(i);
    }
    return count;
}

void TweenManager::KillAll() {
    for (std::uint32_t i = 0; i < _sequences.HighWater(); ++i)
        if (_sequences[i].alive) KillSequence(i);
    for (std::uint32_t i = 0; i < _tweens.HighWater(); ++i)
        if (_tweens[i].alive) KillTween(i);
}

void TweenManager::KillTween(std::uint32_t index) { MarkKilled(_tweens[index], index, false); }

void TweenManager::KillSequence(std::uint32_t index) {
    SequenceSlot& q = _sequences[index];
    if (!q.alive) return;
    for (const SequenceEntry& e : q.entries)
        if (!e.isCallback) MarkKilled(_tweens[e.tween], e.tween, false);
    MarkKilled(q, index, true);
}

void TweenManager::MarkKilled(PlaybackState& s, std::uint32_t index, bool sequence) {
    if (!s.alive) return;
    s.alive = false;
    s.generation = Handle<Tween>::NextGeneration(s.generation);
    s.pendingRelease = true;
    FinishKilled(s, index, sequence);
}

void TweenManager::FinishKilled(PlaybackState& s, std::uint32_t index, bool sequence) {
    if (s.alive || s.busy > 0 || !s.pendingRelease) return;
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
    s.getter = nullptr;
    s.setter = nullptr;
    s.sequence = -1;
    _tweens.Release(index);
}

void TweenManager::ReleaseSequence(std::uint32_t index) {
    SequenceSlot& q = _sequences[index];
    q.callbacks = {};
    q.callbackMask = 0;
    q.entries.clear();
    _sequences.Release(index);
}

} // namespace engine
