#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>
#include "engine/routine/RoutineFrameAllocator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/WaitInstruction.h"

namespace engine {

class RoutineScheduler;

// The return type of a step-wise routine (a C++ coroutine). Inside one,
// `co_await` (or `co_yield`) a wait (WaitForSeconds, WaitForSecondsRealtime,
// WaitForEndOfFrame, NextFrame, WaitInstruction), another Routine (it starts
// at once and the awaiting routine continues in the same resumption when it
// ends; what it throws is rethrown at the co_await), or a RoutineHandle (waits
// until that scheduled routine has ended). Nothing runs until the routine is
// started on the scheduler or awaited. Move-only, owns its coroutine frame,
// runs once: awaiting or starting it a second time is a raised error.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;
    class WaitAwaiter;
    class ChildAwaiter;
    class HandleAwaiter;
    struct FinalAwaiter;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False when default-made or moved from.
    bool IsValid() const { return static_cast<bool>(_handle); }
    // True once it has been started or awaited.
    bool IsStarted() const;
    // True once its body has ended (normally or by an exception).
    bool IsDone() const { return _handle && _handle.done(); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : _handle(h) {}
    Handle Release() { return std::exchange(_handle, {}); }
    Handle _handle;
};

// Registers a wait with the scheduler running this routine.
class Routine::WaitAwaiter {
public:
    explicit WaitAwaiter(WaitInstruction wait) : _wait(wait) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h);
    void await_resume() const noexcept {}

private:
    WaitInstruction _wait;
};

// Runs a child routine at once inside the awaiting one; holds it when it was
// handed over as a temporary.
class Routine::ChildAwaiter {
public:
    explicit ChildAwaiter(Routine&& owned) : _owned(std::move(owned)) {}
    explicit ChildAwaiter(Routine& borrowed) : _borrowed(&borrowed) {}
    bool await_ready();
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    Routine& Child() { return _borrowed ? *_borrowed : _owned; }
    Routine _owned;
    Routine* _borrowed = nullptr;
};

// Waits until another scheduled routine has ended (finished or stopped).
class Routine::HandleAwaiter {
public:
    HandleAwaiter(RoutineHandle target, RoutineScheduler* scheduler, RoutineHandle self)
        : _target(target), _scheduler(scheduler), _self(self) {}
    bool await_ready() const;
    void await_suspend(Handle h);
    void await_resume() const noexcept {}

private:
    RoutineHandle _target;
    RoutineScheduler* _scheduler;
    RoutineHandle _self;
};

// At its end a child hands control straight back to its parent; a scheduled
// routine returns to the scheduler.
struct Routine::FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct Routine::promise_type {
    RoutineScheduler* scheduler = nullptr; // set when started or awaited
    RoutineHandle self; // the scheduled routine this frame runs in
    std::coroutine_handle<> continuation; // the awaiting parent, if any
    std::exception_ptr error;
    bool started = false;

    static void* operator new(std::size_t size) { return RoutineFrameAllocator::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { RoutineFrameAllocator::Release(block, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    WaitAwaiter await_transform(WaitInstruction wait) const { return WaitAwaiter(wait); }
    ChildAwaiter await_transform(Routine&& child) const { return ChildAwaiter(std::move(child)); }
    ChildAwaiter await_transform(Routine& child) const { return ChildAwaiter(child); }
    HandleAwaiter await_transform(RoutineHandle other) const { return HandleAwaiter(other, scheduler, self); }
    WaitAwaiter yield_value(WaitInstruction wait) const { return WaitAwaiter(wait); }
};

inline bool Routine::IsStarted() const { return _handle && _handle.promise().started; }

} // namespace engine
