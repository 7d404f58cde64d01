#pragma once
#include <vector>
#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "framework/core/DelayedCallOptions.h"

namespace engine {
class GameObject;
}

namespace Frameworks::Core {

// Delayed calls on the tween engine's timers, with a process-wide registry
// of the cancellable ones so they can be cancelled by owner, by callback or
// all at once. Owners are compared by identity only (a destroyed owner's
// handle never matches a newer object).
class DelayedCaller {
public:
    struct DelayedCallerTween {
        engine::ObjectHandle refer; // the owner; null for calls owned by the registry
        bool ownedByRegistry = false;
        engine::Tween tween;
        engine::Callback<> callBack;
    };

    using Options = DelayedCallOptions;

    // Calls `callBack` after max(time, 0) seconds of game time (real time
    // when ignoreTimeScale), every such period when isLoop. Killable calls
    // are recorded under `refer`; a null `refer` is the registry itself.
    static engine::Tween DelayedCall(const engine::Object* refer, float time, engine::Callback<> callBack,
                                     Options options = {});
    // The same, owned by the registry itself: only KillEvery and Kill cancel it.
    static engine::Tween DelayedCall(float time, engine::Callback<> callBack, Options options = {});
    // The same two with the options as flags, in the order killable, isLoop, ignoreTimeScale.
    static engine::Tween DelayedCall(const engine::Object* refer, float time, engine::Callback<> callBack,
                                     bool killable, bool isLoop, bool ignoreTimeScale);
    static engine::Tween DelayedCall(float time, engine::Callback<> callBack, bool killable, bool isLoop,
                                     bool ignoreTimeScale);

    // Destroys `target` after max(time, 0) seconds of game time, as a
    // killable call recorded under `refer`; a target gone by then is left
    // alone. The call keeps the target's plain handle, so it is stored
    // without taking the heap.
    static engine::Tween DestroyLater(const engine::Object* refer, float time, const engine::GameObject& target);

    static void KillOf(const engine::Object* refer);
    static void KillEvery();
    // Cancels every registered call whose callback equals `callBack`
    // (the same function bound to the same object).
    static void Kill(const engine::Callback<>& callBack);

    static const std::vector<DelayedCallerTween>& tweens() { return Registry(); }

private:
    static std::vector<DelayedCallerTween>& Registry();
    static engine::Tween Schedule(float time, const engine::Callback<>& callBack, const Options& options);
};

} // namespace Frameworks::Core
