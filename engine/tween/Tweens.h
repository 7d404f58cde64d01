/*
 * Lets gameplay code start and control tweens without holding a manager. The class keeps no state:
 * each shorthand fetches the manager through Manager() when called and passes its arguments on, so
 * the world current at that moment decides which tweens are created, found or killed.
 */
#pragma once
#include <utility>
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Shorthands on the current world's tween manager (World::Current().tweens());
// each behaves as the manager member of the same name.
class Tweens {
public:
    static TweenManager& Manager() { return World::Current().tweens(); }

    // V comes from what the getter returns, with const and references stripped. The
    // type_identity_t keeps `end` out of deduction: with a getter returning float, an end of 1
    // converts to 1.0f, where a plain V would be deduced as int, which has no TweenValueTraits.
    // The tween starts with a null write target and owner, so destroying an object the callables
    // capture does not end it.
    template <class G, class S, class V = std::decay_t<std::invoke_result_t<G&>>>
    static Tween To(G getter, S setter, std::type_identity_t<V> end, float duration) {
        return Manager().To(std::move(getter), std::move(setter), end, duration);
    }
    // T must derive from Object because the manager takes the target's handle, which ties the
    // tween's life to the target and lets KillOf find it.
    template <class T, class G, class S, class V = std::decay_t<std::invoke_result_t<G&, T&>>,
              class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    static Tween To(T& target, G getter, S setter, std::type_identity_t<V> end, float duration) {
        return Manager().To(target, std::move(getter), std::move(setter), end, duration);
    }

    static Tween Move(Transform& t, Vector3 end, float duration) { return Manager().Move(t, end, duration); }
    static Tween MoveX(Transform& t, float end, float duration) { return Manager().MoveX(t, end, duration); }
    static Tween MoveY(Transform& t, float end, float duration) { return Manager().MoveY(t, end, duration); }
    static Tween MoveZ(Transform& t, float end, float duration) { return Manager().MoveZ(t, end, duration); }
    static Tween LocalMove(Transform& t, Vector3 end, float duration) { return Manager().LocalMove(t, end, duration); }
    static Tween LocalMoveX(Transform& t, float end, float duration) { return Manager().LocalMoveX(t, end, duration); }
    static Tween LocalMoveY(Transform& t, float end, float duration) { return Manager().LocalMoveY(t, end, duration); }
    static Tween LocalMoveZ(Transform& t, float end, float duration) { return Manager().LocalMoveZ(t, end, duration); }
    static Tween Rotate(Transform& t, Quaternion end, float duration) { return Manager().Rotate(t, end, duration); }
    // The shortest arc counts, not the angles: from no rotation, an end of (0, 270, 0) turns 90
    // degrees the other way.
    static Tween Rotate(Transform& t, Vector3 endEuler, float duration) {
        return Manager().Rotate(t, endEuler, duration);
    }
    static Tween LocalRotate(Transform& t, Quaternion end, float duration) {
        return Manager().LocalRotate(t, end, duration);
    }
    static Tween LocalRotate(Transform& t, Vector3 endEuler, float duration) {
        return Manager().LocalRotate(t, endEuler, duration);
    }
    static Tween Scale(Transform& t, Vector3 end, float duration) { return Manager().Scale(t, end, duration); }
    static Tween Scale(Transform& t, float uniformEnd, float duration) {
        return Manager().Scale(t, uniformEnd, duration);
    }

    // Even with 0 seconds the callback waits for a manager step and does not run inside this call.
    static Tween DelayedCall(float seconds, Callback<> callback, bool ignoreTimeScale = false) {
        return Manager().DelayedCall(seconds, std::move(callback), ignoreTimeScale);
    }
    static Sequence CreateSequence() { return Manager().CreateSequence(); }

    static bool Kill(const Tween& tween, bool complete = false) { return Manager().Kill(tween, complete); }
    static int KillOf(const Object& owner, bool complete = false) { return Manager().KillOf(owner, complete); }
    static int KillOf(ObjectHandle owner, bool complete = false) { return Manager().KillOf(owner, complete); }
    static void KillAll() { Manager().KillAll(); }
    static bool IsTweening(const Object& owner) { return Manager().IsTweening(owner); }
    // With room for 1000 of each, SetCapacity(500, 2000) leaves the tweens as they are and grows
    // only the sequences.
    static void SetCapacity(int tweens, int sequences) { Manager().SetCapacity(tweens, sequences); }
};

} // namespace engine
