#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/WaitInstruction.h"

namespace engine {

// Runs routines started on components and resumes them at their points of
// the frame: timed, next-frame and handle waits in ResumeFrame (after the
// per-frame hooks), end-of-frame waits in ResumeEndOfFrame. Routines resume
// in the order they were started. A routine that throws is logged at error
// level with its message and ends; the others go on. Routines may start and
// stop routines (themselves included) while they run. Slots are pooled: no
// allocation per frame once warm.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts the routine on `owner` and runs it at once, inside this call, up
    // to its first wait; the handle names it afterwards (already stale if it
    // ended within the call). It stops when the owner is disabled, its object
    // deactivated, or the destruction of either is asked for. An empty or already started routine is
    // a raised error (std::logic_error); an owner that is not active and
    // enabled is logged at error level, the routine is dropped unrun and the
    // handle is null.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    // Ends a routine for good: it never resumes and its frame is destroyed. A
    // routine stopping itself runs on until its next wait. Null or stale
    // handles are ignored.
    void StopRoutine(RoutineHandle handle);
    // Drops every routine started on this component.
    void StopOwner(const Component& owner);
    // Drops every routine.
    void Clear();

    // True from the start of a routine until it ends or is stopped.
    bool IsRunning(RoutineHandle handle) const;
    // Routines running now.
    std::size_t Count() const;

    // The frame's routine pass; real time is read from the current world.
    void ResumeFrame(float gameDelta);
    void ResumeFrame(float gameDelta, float realDelta);
    // The end-of-frame pass.
    void ResumeEndOfFrame();

private:
    friend class Routine::WaitAwaiter;
    friend class Routine::HandleAwaiter;
    enum class Wait : std::uint8_t { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Routine };
    struct Slot {
        Routine::Handle top;
        std::coroutine_handle<> leaf; // the innermost routine, suspended at the wait
        Ref<Component> owner;
        RoutineHandle waitingFor;
        double elapsed = 0;
        double seconds = 0;
        long long beganFrame = 0;
        std::uint64_t stamp = 0; // the pass during which the wait began
        std::uint32_t generation = RoutineHandle::FIRST_GENERATION;
        Wait wait = Wait::None;
        bool active = false;
        bool running = false;
        bool stopRequested = false;
    };

    void BeginWait(RoutineHandle self, WaitInstruction wait, std::coroutine_handle<> leaf);
    void BeginWaitFor(RoutineHandle self, RoutineHandle target, std::coroutine_handle<> leaf);
    Slot* Find(RoutineHandle handle);
    const Slot* Find(RoutineHandle handle) const;
    RoutineHandle HandleOf(std::uint32_t index) const { return RoutineHandle::OfSlot(index, _slots[index].generation); }
    Slot& BeginWaitCommon(RoutineHandle self, std::coroutine_handle<> leaf);
    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    void WakeWaitersOf(RoutineHandle ended);
    void Compact();
    // One resuming pass over the routines in start order: each one not
    // running, not stopping and not yet resumed in this pass is resumed when
    // due(slot) says so. Routines started during the pass wait for the next.
    template <class Due>
    void ResumeWhere(Due&& due);
    long long CurrentFrame() const;

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<RoutineHandle> _order; // start order; ended entries go stale until compacted
    std::uint64_t _pass = 0;
    long long _ownFrames = 0; // frame count when no world is running
    int _iterating = 0;
};

// Shorthands on the current world's scheduler.
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutine(RoutineHandle handle);
void StopRoutines(const Component& owner);

} // namespace engine
