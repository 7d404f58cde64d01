/*
 * Joins routines, callbacks and waits into sequences that run the predecessor first and the
 * successor after it. The public overloads check the steps they require and pass them to the
 * private coroutine for that pairing, while two callbacks joined give a plain callback instead of
 * a routine. Routines are moved all the way, so one handed in belongs to the result and can't be
 * used again by the caller.
 */
#include "framework/core/CoroutineUtils.h"
#include <stdexcept>
#include <string>
#include <utility>
#include "engine/core/Ref.h"
#include "engine/routine/RoutineScheduler.h"

namespace Frameworks::Core {

using engine::Routine;
using engine::WaitInstruction;
using Action = CoroutineUtils::Action;
using IndexAction = CoroutineUtils::IndexAction;

namespace {

// Called from the public overloads, which aren't coroutines themselves, so a missing or already
// started routine throws at the composing call and not midway through the sequence. `step` only
// names the culprit in the message.
Routine Required(Routine r, const char* step) {
    if (!r.IsValid()) throw std::invalid_argument(std::string("[CoroutineUtils] The ") + step + " routine is missing");
    if (r.IsStarted()) throw std::logic_error("[CoroutineUtils] Restarting a composed routine is not supported");
    return r;
}

Action Required(Action a, const char* step) {
    if (!a) throw std::invalid_argument(std::string("[CoroutineUtils] The ") + step + " callback is missing");
    return a;
}

// The bodies below take their steps by value, so the coroutine frame owns them.

Routine RoutineRoutine(Routine first, Routine second) {
    co_await std::move(first);
    co_await std::move(second);
}

// The callback runs only after the first routine has finished; an exception from that routine
// would skip it.
Routine RoutineAction(Routine first, Action second) {
    co_await std::move(first);
    second();
}

Routine RoutineWait(Routine first, WaitInstruction second) {
    co_await std::move(first);
    co_await second;
}

Routine ActionRoutine(Action first, Routine second) {
    first();
    co_await std::move(second);
}

Routine ActionWait(Action first, WaitInstruction second) {
    first();
    co_await second;
}

Routine WaitRoutine(WaitInstruction first, Routine second) {
    co_await first;
    co_await std::move(second);
}

Routine WaitAction(WaitInstruction first, Action second) {
    co_await first;
    second();
}

Routine WaitWait(WaitInstruction first, WaitInstruction second) {
    co_await first;
    co_await second;
}

// The wait comes before each call and the index starts at 1: interval 0.5 and count 3 call
// successor(1), (2) and (3) after about 0.5, 1.0 and 1.5 seconds. A count of 0 or less ends at
// once, and an empty successor still waits out the intervals.
Routine Repeating(float interval, int count, IndexAction successor) {
    for (int i = 1; i <= count; ++i) {
        co_await engine::WaitForSeconds{interval};
        if (successor) successor(i);
    }
}

Routine ActionRepeating(Action first, float interval, int count, IndexAction successor) {
    first();
    // With no repeats the loop would never suspend, so this wait makes the routine last at least
    // until the next frame.
    if (count <= 0) co_await engine::NextFrame{};
    co_await Repeating(interval, count, std::move(successor));
}

// Takes a Ref instead of a reference because the owner may be destroyed while the predecessor is
// still running; the Ref then reads as empty.
Routine StartOnOwnerAndWait(engine::Ref<engine::Component> owner, Routine routine) {
    engine::Component* c = owner.Get();
    if (!c) throw engine::NullReferenceError("[CoroutineUtils] The owner of the routine to start has been destroyed");
    // The routine is started on the owner, and this one waits for it, so steps chained later come
    // after its end.
    co_await engine::StartRoutine(*c, std::move(routine));
}

} // namespace

Routine CoroutineUtils::Then(Routine predecessor, Routine successor) {
    return RoutineRoutine(Required(std::move(predecessor), "predecessor"), Required(std::move(successor), "successor"));
}

Routine CoroutineUtils::Then(Routine predecessor, Action successor) {
    return RoutineAction(Required(std::move(predecessor), "predecessor"), Required(std::move(successor), "successor"));
}

Routine CoroutineUtils::Then(Routine predecessor, WaitInstruction successor) {
    return RoutineWait(Required(std::move(predecessor), "predecessor"), successor);
}

Routine CoroutineUtils::Then(Action predecessor, Routine successor) {
    return ActionRoutine(Required(std::move(predecessor), "predecessor"), Required(std::move(successor), "successor"));
}

// Both callbacks are checked here, predecessor first, and the closure keeps its own copies, so the
// result doesn't depend on the arguments staying alive.
Action CoroutineUtils::Then(Action predecessor, Action successor) {
    Action first = Required(std::move(predecessor), "predecessor");
    Action second = Required(std::move(successor), "successor");
    return Action([first, second] {
        first();
        second();
    });
}

Routine CoroutineUtils::Then(Action predecessor, WaitInstruction successor) {
    return ActionWait(Required(std::move(predecessor), "predecessor"), successor);
}

// A wait has no missing state to test, so only the routine goes through Required.
Routine CoroutineUtils::Then(WaitInstruction predecessor, Routine successor) {
    return WaitRoutine(predecessor, Required(std::move(successor), "successor"));
}

Routine CoroutineUtils::Then(WaitInstruction predecessor, Action successor) {
    return WaitAction(predecessor, Required(std::move(successor), "successor"));
}

Routine CoroutineUtils::Then(WaitInstruction predecessor, WaitInstruction successor) {
    return WaitWait(predecessor, successor);
}

// The successor isn't passed through Required: here an empty callback is allowed and simply makes
// the repeats silent waits.
Routine CoroutineUtils::Repeat(Routine predecessor, float interval, int count, IndexAction successor) {
    return RoutineRoutine(Required(std::move(predecessor), "predecessor"),
                          Repeating(interval, count, std::move(successor)));
}

Routine CoroutineUtils::Repeat(Action predecessor, float interval, int count, IndexAction successor) {
    return ActionRepeating(Required(std::move(predecessor), "predecessor"), interval, count, std::move(successor));
}

// Waits first, then adds a full interval before the first call: a wait of 1 second with interval
// 0.5 reaches successor(1) after about 1.5 seconds.
Routine CoroutineUtils::Repeat(WaitInstruction predecessor, float interval, int count, IndexAction successor) {
    return WaitRoutine(predecessor, Repeating(interval, count, std::move(successor)));
}

// The routine is checked now, but the owner is looked up only when its turn comes, after the
// predecessor.
Routine CoroutineUtils::ThenCoroutine(Routine predecessor, engine::Component& owner, Routine routine) {
    return RoutineRoutine(
        Required(std::move(predecessor), "predecessor"),
        StartOnOwnerAndWait(engine::Ref<engine::Component>(owner), Required(std::move(routine), "successor")));
}

Routine CoroutineUtils::ThenCoroutine(WaitInstruction predecessor, engine::Component& owner, Routine routine) {
    return WaitRoutine(
        predecessor,
        StartOnOwnerAndWait(engine::Ref<engine::Component>(owner), Required(std::move(routine), "successor")));
}

} // namespace Frameworks::Core
