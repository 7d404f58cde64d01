/*
 * Passes control between coroutine frames and the scheduler. A child takes over its parent's
 * scheduler and self, so a chain of nested routines counts as one scheduled routine, and
 * FinalAwaiter jumps back to the parent when the child ends. The other two awaiters register a
 * wait and leave the resumption to the scheduler.
 */
#include "engine/routine/Routine.h"
#include <stdexcept>
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void Routine::WaitAwaiter::await_suspend(Handle h) {
    promise_type& p = h.promise();
    // Thrown here, the error is rethrown inside the routine and ends it.
    if (!p.scheduler) throw std::logic_error("[Routine] A routine can only wait while the scheduler runs it");
    p.scheduler->BeginWait(p.self, _wait, h);
}

bool Routine::ChildAwaiter::await_ready() {
    Routine& child = Child();
    if (!child.IsValid()) throw std::logic_error("[Routine] An empty routine cannot be run");
    if (child.IsStarted()) throw std::logic_error("[Routine] Restarting a routine is not supported");
    return false;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = Child()._handle.promise();
    c.scheduler = parent.promise().scheduler;
    c.self = parent.promise().self;
    c.continuation = parent;
    c.started = true;
    // Returning the handle transfers control to the child instead of resuming it from a nested
    // call, so the stack does not grow with each child.
    return Child()._handle;
}

void Routine::ChildAwaiter::await_resume() {
    // The child's frame stays suspended at its end, so the error it stored can still be read here.
    if (std::exception_ptr e = Child()._handle.promise().error) std::rethrow_exception(e);
}

bool Routine::HandleAwaiter::await_ready() const {
    if (!_scheduler) throw std::logic_error("[Routine] A routine can only wait while the scheduler runs it");
    if (_target == _self && !_target.IsNull())
        throw std::logic_error("[Routine] A routine cannot wait for its own end");
    // A target that has already ended, or a null handle, lets the routine carry on without
    // suspending.
    return !_scheduler->IsRunning(_target);
}

void Routine::HandleAwaiter::await_suspend(Handle h) { _scheduler->BeginWaitFor(_self, _target, h); }

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (std::coroutine_handle<> parent = h.promise().continuation) return parent;
    // With no parent, control returns to whoever called resume().
    return std::noop_coroutine();
}

} // namespace engine
