/*
 * Runs callbacks after a delay on the current world's tween manager and lists the killable ones so
 * that they can be cancelled later. The overloads funnel into the one taking an owner and options,
 * which has Schedule create the timer and then records owner, tween and callback. The kill methods
 * search this shared list, stop the matching tweens and drop their entries. A timer that fires
 * does not remove its own entry; it stays until a kill method or the static reset takes it out.
 */
#include "framework/core/DelayedCaller.h"
#include <algorithm>
#include <utility>
#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Frameworks::Core {

// Allocated on first use and not deleted, so the list outlives static destruction. The registered
// reset only empties it, which keeps the static pointer valid.
std::vector<DelayedCaller::DelayedCallerTween>& DelayedCaller::Registry() {
    static auto* registry = [] {
        auto* r = new std::vector<DelayedCallerTween>();
        r->reserve(256);
        engine::StaticResets::Register(r, [](void* p) { static_cast<std::vector<DelayedCallerTween>*>(p)->clear(); });
        return r;
    }();
    return *registry;
}

engine::Tween DelayedCaller::Schedule(float time, const engine::Callback<>& callBack, const Options& options) {
    engine::Tween t =
        engine::World::Current().tweens().DelayedCall(std::max(time, 0.0f), callBack, options.ignoreTimeScale);
    t.SetLoops(options.isLoop ? -1 : 1);
    return t;
}

engine::Tween DelayedCaller::DelayedCall(const engine::Object* refer, float time, engine::Callback<> callBack,
                                         Options options) {
    engine::Tween t = Schedule(time, callBack, options);
    // A null owner is stored as an empty handle plus a flag, which KillOf tests first, so
    // ownerless calls never match there. The callback is moved only now because Schedule still
    // needed it.
    if (options.killable)
        Registry().push_back(
            {refer ? refer->Handle() : engine::ObjectHandle{}, refer == nullptr, t, std::move(callBack)});
    return t;
}

engine::Tween DelayedCaller::DelayedCall(float time, engine::Callback<> callBack, Options options) {
    return DelayedCall(nullptr, time, std::move(callBack), options);
}

engine::Tween DelayedCaller::DelayedCall(const engine::Object* refer, float time, engine::Callback<> callBack,
                                         bool killable, bool isLoop, bool ignoreTimeScale) {
    return DelayedCall(refer, time, std::move(callBack), Options{killable, isLoop, ignoreTimeScale});
}

engine::Tween DelayedCaller::DelayedCall(float time, engine::Callback<> callBack, bool killable, bool isLoop,
                                         bool ignoreTimeScale) {
    return DelayedCall(nullptr, time, std::move(callBack), Options{killable, isLoop, ignoreTimeScale});
}

engine::Tween DelayedCaller::DestroyLater(const engine::Object* refer, float time, const engine::GameObject& target) {
    const engine::ObjectHandle handle = target.Handle();
    return DelayedCall(refer, time, [handle] {
        if (engine::GameObject* g = engine::Ref<engine::GameObject>::FromHandle(handle).Get()) engine::Destroy(g);
    });
}

void DelayedCaller::KillOf(const engine::Object* refer) {
    // Null does not select the registry's own calls; it cancels nothing.
    if (!refer) return;
    const engine::ObjectHandle h = refer->Handle();
    auto& r = Registry();
    // Killing a fired timer does nothing; the entry still leaves.
    std::erase_if(r, [&](DelayedCallerTween& e) {
        if (e.ownedByRegistry || !(e.refer == h)) return false;
        e.tween.Kill(false);
        return true;
    });
}

void DelayedCaller::KillEvery() {
    auto& r = Registry();
    for (auto& e : r) e.tween.Kill(false);
    r.clear();
}

void DelayedCaller::Kill(const engine::Callback<>& callBack) {
    // Owners are ignored: one callback scheduled under two owners has two entries, and both are
    // cancelled.
    std::erase_if(Registry(), [&](DelayedCallerTween& e) {
        if (!(e.callBack == callBack)) return false;
        e.tween.Kill(false);
        return true;
    });
}

} // namespace Frameworks::Core
