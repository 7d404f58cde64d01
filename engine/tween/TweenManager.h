#pragma once
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/ChunkedPool.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceSlot.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAccessor.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Transform;

// The tween facility of one world: pooled tweens, sequences and delayed
// calls, stepped once a frame in game or real time. A tween never moves in
// the call that creates it: its start value is read at its first step
// (after its delay), and a duration of 0 lands on the end value then. A
// tween dies silently (no write, no completion) at its next step once the
// object it writes to or its owner is destroyed. Callbacks run guarded: a
// throw is logged and stepping goes on; they may create and kill tweens,
// and tweens they create start stepping at the next Step. Main thread only.
// Most steps of most tweens take a short path (see StepPath); getters and
// setters are called directly, without a std::function between.
class TweenManager {
public:
    static constexpr int DEFAULT_TWEEN_CAPACITY = 1000;
    static constexpr int DEFAULT_SEQUENCE_CAPACITY = 1000;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every tween by the game delta (scaled) or the real delta.
    // Negative deltas count as 0; a Step from inside a callback does nothing.
    void Step(float gameDelta, float realDelta);
    // Kills every tween and sequence without completing it.
    void KillAll();

    // ---- Creation. Durations and delays below 0 count as 0. ----

    // A value read and written through free callables: getter V(), setter void(V).
    template <class G, class S, class V = std::decay_t<std::invoke_result_t<G&>>>
    Tween To(G getter, S setter, std::type_identity_t<V> end, float duration);
    // A value of an engine object: getter V(T&), setter void(T&, V). The
    // object is the write target and the default owner; V is float,
    // Vector2, Vector3, Color or Quaternion.
    template <class T, class G, class S, class V = std::decay_t<std::invoke_result_t<G&, T&>>,
              class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Tween To(T& target, G getter, S setter, std::type_identity_t<V> end, float duration);

    // Transform shorthands; the transform is write target and default owner.
    Tween Move(Transform& target, Vector3 end, float duration);
    Tween MoveX(Transform& target, float end, float duration);
    Tween MoveY(Transform& target, float end, float duration);
    Tween MoveZ(Transform& target, float end, float duration);
    Tween LocalMove(Transform& target, Vector3 end, float duration);
    Tween LocalMoveX(Transform& target, float end, float duration);
    Tween LocalMoveY(Transform& target, float end, float duration);
    Tween LocalMoveZ(Transform& target, float end, float duration);
    // World rotation along the shortest arc; Euler angles in degrees.
    Tween Rotate(Transform& target, Quaternion end, float duration);
    Tween Rotate(Transform& target, Vector3 endEuler, float duration);
    Tween LocalRotate(Transform& target, Quaternion end, float duration);
    Tween LocalRotate(Transform& target, Vector3 endEuler, float duration);
    Tween Scale(Transform& target, Vector3 end, float duration);
    Tween Scale(Transform& target, float uniformEnd, float duration);

    // Calls `callback` after `seconds`; with loops, at the end of every cycle.
    Tween DelayedCall(float seconds, Callback<> callback, bool ignoreTimeScale = false);
    Sequence CreateSequence();

    // ---- Control. ----

    // False when the handle is stale or names a tween inside a sequence.
    bool Kill(const Tween& tween, bool complete = false);
    // Kills (or completes, then kills) every tween and sequence owned by
    // `owner`; tweens inside sequences only stop writing. Returns how many.
    // Works with the handle of an object that is already destroyed.
    int KillOf(ObjectHandle owner, bool complete = false);
    int KillOf(const Object& owner, bool complete = false) { return KillOf(owner.Handle(), complete); }
    bool IsTweening(const Object& owner) const;
    const Callback<>* CompletionCallback(const Tween& tween) const;

    // Makes room for at least this many tweens and sequences at once;
    // never shrinks. Pools grow by themselves past their capacity.
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return static_cast<int>(_tweens.Capacity()); }
    int SequenceCapacity() const { return static_cast<int>(_sequences.Capacity()); }
    // Live tweens (nested ones included) and sequences.
    int ActiveTweenCount() const { return static_cast<int>(_tweens.LiveCount()); }
    int ActiveSequenceCount() const { return static_cast<int>(_sequences.LiveCount()); }

    // The live manager a tween id belongs to, or nullptr.
    static TweenManager* FromSerial(std::uint32_t serial);

private:
    friend class Tween;
    friend class Sequence;
    friend class SequenceTimeline;

    // A tween of `kind` written through `access`; the write target is also the owner.
    template <class A>
    Tween CreateAccessed(ObjectHandle target, TweenValueKind kind, const float* end, float duration, A&& access);
    std::uint32_t NewTween(TweenValueKind kind, float duration);
    void Reset(PlaybackState& s, float duration);

    TweenSlot* TweenAt(TweenId id);
    SequenceSlot* SequenceAt(TweenId id);
    PlaybackState* StateAt(TweenId id);
    const PlaybackState* StateAt(TweenId id) const;
    // As StateAt, for a change: a tween's next step takes the general path.
    PlaybackState* EditAt(TweenId id);
    TweenId IdOf(std::uint32_t index, bool sequence) const;

    // True while the owner and the write target are alive.
    static bool GuardsAlive(const PlaybackState& s, ObjectHandle writeTarget);
    // Startup on first use, then writes the value at (cycle, position in
    // cycle). False, with nothing written, once the write target is gone.
    bool WriteAt(TweenSlot& s, int cycle, double position);
    // As WriteAt, at a progress of 0..1 through the cycle (before the yoyo turn).
    bool WriteProgress(TweenSlot& s, int cycle, float progress);
    bool WriteFinal(TweenSlot& s);
    // The eased value at `progress` (after the yoyo turn), written guarded.
    bool WriteEased(TweenSlot& s, Object* target, float progress);
    bool Startup(TweenSlot& s, Object* target);

    // The short step (StepPath); false, with nothing changed, when the
    // tween needs the general step instead.
    bool StepShort(TweenSlot& s, std::uint32_t index, double delta);
    void StepTween(std::uint32_t index, double delta);
    // After a general step: whether the next may take the short path.
    static StepPath NextPath(const TweenSlot& s);
    // Runs a callback of a slot, guarded; false when the slot was killed meanwhile.
    bool Invoke(PlaybackState& s, std::uint32_t index, bool sequence, const Callback<>& callback);
    // As Invoke, for one of the slot's own callbacks (skipped cheaply when unset).
    bool Invoke(PlaybackState& s, std::uint32_t index, bool sequence, SlotCallbacks::Which which) {
        return (s.callbackMask & which) ? Invoke(s, index, sequence, CallbacksOf(index, sequence).Get(which)) : s.alive;
    }
    SlotCallbacks& CallbacksOf(std::uint32_t index, bool sequence) {
        return sequence ? _sequences[index].callbacks : _tweenCallbacks[index];
    }
    void CompleteTween(std::uint32_t index);
    void RestartTween(std::uint32_t index);
    void KillTween(std::uint32_t index);
    void KillSequence(std::uint32_t index);
    void MarkKilled(PlaybackState& s, std::uint32_t index, bool sequence);
    void ReleaseTween(std::uint32_t index);
    void ReleaseSequence(std::uint32_t index);
    void FinishKilled(PlaybackState& s, std::uint32_t index, bool sequence);

    // Holds a slot for the length of a step or a callback: a kill meanwhile
    // only marks it, and the slot is freed when the outermost scope ends.
    class BusyScope {
    public:
        BusyScope(TweenManager& manager, PlaybackState& s, std::uint32_t index, bool sequence)
            : _manager(manager), _s(s), _index(index), _sequence(sequence) {
            ++_s.busy;
        }
        ~BusyScope() {
            --_s.busy;
            _manager.FinishKilled(_s, _index, _sequence);
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TweenManager& _manager;
        PlaybackState& _s;
        std::uint32_t _index;
        bool _sequence;
    };

    ChunkedPool<TweenSlot> _tweens;
    // Same indices as _tweens; only ever reserved, never handed out.
    ChunkedPool<SlotCallbacks> _tweenCallbacks;
    ChunkedPool<SequenceSlot> _sequences;
    std::uint32_t _serial;
    // Wraps after 2^32 steps; only compared for equality with a tween's birth step.
    std::uint32_t _stepCount = 0;
    bool _stepping = false;
};

template <class A>
Tween TweenManager::CreateAccessed(ObjectHandle target, TweenValueKind kind, const float* end, float duration,
                                   A&& access) {
    auto prepared = TweenAccessor::Prepare(std::forward<A>(access));
    const std::uint32_t i = NewTween(kind, duration);
    TweenSlot& s = _tweens[i];
    s.writeTarget = target;
    s.owner = target;
    s.access = TweenAccessor::Store(s.context, std::move(prepared));
    std::copy(end, end + 4, s.end.v);
    return Tween(IdOf(i, false));
}

template <class G, class S, class V>
Tween TweenManager::To(G getter, S setter, std::type_identity_t<V> end, float duration) {
    using Traits = TweenValueTraits<V>;
    float packed[4] = {};
    Traits::Pack(end, packed);
    return CreateAccessed(ObjectHandle{}, Traits::KIND, packed, duration,
                          FreeAccess<V, G, S>{std::move(getter), std::move(setter)});
}

template <class T, class G, class S, class V, class>
Tween TweenManager::To(T& target, G getter, S setter, std::type_identity_t<V> end, float duration) {
    using Traits = TweenValueTraits<V>;
    float packed[4] = {};
    Traits::Pack(end, packed);
    return CreateAccessed(target.Handle(), Traits::KIND, packed, duration,
                          MemberAccess<T, V, G, S>{std::move(getter), std::move(setter)});
}

} // namespace engine
