#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/WaitInstruction.h"

namespace Frameworks::Core {

// Glues two steps into one routine for the engine's scheduler. A step is a
// routine (run to its end, its waits passed on), a callback (runs at once
// when reached and takes no frame) or a wait instruction (waited once). The
// second step starts in the same resumption the first one ends in. The
// returned routines are lazy and run once; running one a second time is
// reported as an error. Missing steps are a raised error (std::invalid_argument);
// only a repeat's successor may be empty, and is then skipped.
class CoroutineUtils {
public:
    using Action = engine::Callback<>;
    using IndexAction = engine::Callback<int>;

    static engine::Routine Then(engine::Routine predecessor, engine::Routine successor);
    static engine::Routine Then(engine::Routine predecessor, Action successor);
    static engine::Routine Then(engine::Routine predecessor, engine::WaitInstruction successor);
    static engine::Routine Then(Action predecessor, engine::Routine successor);
    // Two callbacks make a callback, not a routine: the first, then the second.
    static Action Then(Action predecessor, Action successor);
    static engine::Routine Then(Action predecessor, engine::WaitInstruction successor);
    static engine::Routine Then(engine::WaitInstruction predecessor, engine::Routine successor);
    static engine::Routine Then(engine::WaitInstruction predecessor, Action successor);
    static engine::Routine Then(engine::WaitInstruction predecessor, engine::WaitInstruction successor);

    // After the predecessor: for i = 1..count, wait `interval` seconds of game
    // time, then call successor(i). A count of 0 or less never calls it; with
    // a callback predecessor such a repeat still takes one empty frame.
    static engine::Routine Repeat(engine::Routine predecessor, float interval, int count, IndexAction successor = {});
    static engine::Routine Repeat(Action predecessor, float interval, int count, IndexAction successor = {});
    static engine::Routine Repeat(engine::WaitInstruction predecessor, float interval, int count,
                                  IndexAction successor = {});

    // After the predecessor, starts `routine` on `owner` as a routine of its
    // own (it lives and dies with that owner) and waits until it has ended.
    // An owner destroyed by then ends the composed routine with an error.
    static engine::Routine ThenCoroutine(engine::Routine predecessor, engine::Component& owner,
                                         engine::Routine routine);
    static engine::Routine ThenCoroutine(engine::WaitInstruction predecessor, engine::Component& owner,
                                         engine::Routine routine);
};

} // namespace Frameworks::Core
