/*
 * Runs each started routine in a slot that holds its coroutine, its owner and its current wait.
 * StartRoutine takes the first step at once; later, each ResumeFrame or ResumeEndOfFrame pass
 * walks _order, in start order, and resumes the routines whose wait is due, while the awaiters
 * call BeginWait or BeginWaitFor to record the next one. Finish frees a slot and moves its
 * generation on, so old handles stop matching. Resuming or destroying a frame can start or stop
 * other routines, so slot references do not outlive such calls, and _order is compacted only while
 * nothing walks it.
 */
#include "engine/routine/RoutineScheduler.h"
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include "engine/core/Guarded.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr std::size_t INITIAL_SLOTS = 256;
// Sums of float frame deltas must not miss an exact boundary: 30 frames of
// 1/60 s are a wait of 0.5 s.
constexpr double TIME_TOLERANCE = 1e-5;

std::string ObjectNameOf(const Component& c) {
    try {
        return c.gameObject().name;
    } catch (const NullReferenceError&) {
        return "(detached)";
    }
}

} // namespace

RoutineScheduler::RoutineScheduler() {
    _slots.reserve(INITIAL_SLOTS);
    _free.reserve(INITIAL_SLOTS);
    _order.reserve(INITIAL_SLOTS);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

// ------------------------------------------------------------ start and stop

RoutineHandle RoutineScheduler::StartRoutine(Component& owner, Routine routine) {
    if (!routine.IsValid()) throw std::logic_error("[RoutineScheduler] An empty routine cannot be started");
    if (routine.IsStarted()) throw std::logic_error("[RoutineScheduler] Restarting a routine is not supported");
    if (!owner.IsActiveAndEnabled()) {
        Log::Error("[RoutineScheduler] Routine could not be started because the game object \"" + ObjectNameOf(owner) +
                   "\" is inactive or its component is disabled");
        return {};
    }
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    // Drops ended routines from a full list before letting it grow. During a walk this would shift
    // entries under the walk's index, so then the list just grows.
    if (_iterating == 0 && _order.size() == _order.capacity()) Compact();

    Slot& s = _slots[index];
    s.top = routine.Release();
    s.leaf = s.top;
    s.owner = Ref<Component>(owner);
    s.wait = Wait::None;
    s.active = true;
    const RoutineHandle handle = HandleOf(index);
    Routine::promise_type& p = s.top.promise();
    p.scheduler = this;
    p.self = handle;
    p.started = true;
    _order.push_back(handle);
    // Runs up to the first wait, so the handle returned may already be stale. The references s and
    // p must not be used after this.
    Resume(index);
    return handle;
}

void RoutineScheduler::StopRoutine(RoutineHandle handle) {
    Slot* s = Find(handle);
    if (!s) return;
    // Its frame is on the stack right now: end it once it suspends.
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    Finish(handle.Slot());
}

void RoutineScheduler::StopOwner(const Component& owner) {
    const ObjectHandle target = owner.Handle();
    // Walks by index and rereads the size, since Finish runs frame destructors that may start
    // routines and grow _slots.
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        if (!s.active || s.owner.Handle() != target) continue;
        if (s.running)
            s.stopRequested = true;
        else
            Finish(static_cast<std::uint32_t>(i));
    }
}

void RoutineScheduler::Clear() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        if (!s.active) continue;
        if (s.running)
            s.stopRequested = true;
        else
            Finish(static_cast<std::uint32_t>(i));
    }
    if (_iterating == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Slot* s = Find(handle);
    // A routine asked to stop counts as ended from then on, though its frame lives until it next
    // suspends.
    return s && !s->stopRequested;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.active && !s.stopRequested; }));
}

// -------------------------------------------------------------------- passes

void RoutineScheduler::ResumeFrame(float gameDelta) {
    const World* w = World::CurrentOrNull();
    ResumeFrame(gameDelta, w ? w->time().unscaledDeltaTime : gameDelta);
}

template <class Due>
void RoutineScheduler::ResumeWhere(Due&& due) {
    // BeginWaitCommon stamps a wait with the current pass number, so a routine that was resumed
    // and waits again is skipped for the rest of this pass.
    const std::uint64_t pass = ++_pass;
    ++_iterating;
    // Routines started during the pass are appended past `n`; their waits
    // began in this frame anyway.
    const std::size_t n = _order.size();
    for (std::size_t i = 0; i < n; ++i) {
        const RoutineHandle h = _order[i];
        Slot* s = Find(h);
        if (!s || s->running || s->stopRequested || s->stamp >= pass) continue;
        if (due(*s)) Resume(h.Slot());
    }
    if (--_iterating == 0) Compact();
}

void RoutineScheduler::ResumeFrame(float gameDelta, float realDelta) {
    // Counted before the waits are checked, so that without a world a wait begun since the last
    // call belongs to an earlier frame.
    if (!World::CurrentOrNull()) ++_ownFrames;
    const long long frame = CurrentFrame();
    ResumeWhere([&](Slot& s) {
        // The delta of the frame a wait began in was spent before it began.
        const bool laterFrame = s.beganFrame < frame;
        switch (s.wait) {
        case Wait::Seconds:
        case Wait::SecondsRealtime:
            if (!laterFrame) return false;
            // With deltas of 0.02, a wait of 0.05 begun in frame 10 reaches 0.02, 0.04 and 0.06 in
            // the next three frames and resumes in frame 13.
            s.elapsed += s.wait == Wait::Seconds ? gameDelta : realDelta;
            return s.elapsed + TIME_TOLERANCE >= s.seconds;
        case Wait::NextFrame: return laterFrame;
        // Needed for targets that were stopped: Resume wakes waiters directly only when a body has
        // run to its end.
        case Wait::Routine: return !IsRunning(s.waitingFor);
        case Wait::None:
        case Wait::EndOfFrame: break;
        }
        return false;
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    // A separate pass from ResumeFrame, so an end-of-frame wait begun there is due at the next
    // call here, while one begun during this pass holds until the call after.
    ResumeWhere([&](const Slot& s) {
        return s.wait == Wait::EndOfFrame || (s.wait == Wait::Routine && !IsRunning(s.waitingFor));
    });
}

// ------------------------------------------------------------- waits (awaiters)

RoutineScheduler::Slot& RoutineScheduler::BeginWaitCommon(RoutineHandle self, std::coroutine_handle<> leaf) {
    Slot* s = Find(self);
    if (!s) throw std::logic_error("[RoutineScheduler] A routine can only wait while the scheduler runs it");
    // The leaf is the innermost suspended frame, where Resume continues; top stays the outermost,
    // whose end is the routine's end.
    s->leaf = leaf;
    s->stamp = _pass;
    s->beganFrame = CurrentFrame();
    s->elapsed = 0;
    s->seconds = 0;
    s->waitingFor = {};
    return *s;
}

void RoutineScheduler::BeginWait(RoutineHandle self, WaitInstruction wait, std::coroutine_handle<> leaf) {
    Slot& s = BeginWaitCommon(self, leaf);
    switch (wait.kind()) {
    case WaitInstruction::Kind::NextFrame: s.wait = Wait::NextFrame; break;
    case WaitInstruction::Kind::Seconds:
    case WaitInstruction::Kind::SecondsRealtime:
        s.wait = wait.kind() == WaitInstruction::Kind::Seconds ? Wait::Seconds : Wait::SecondsRealtime;
        // Negative and NaN waits are waits of 0: the next frame.
        s.seconds = wait.seconds() > 0 ? static_cast<double>(wait.seconds()) : 0.0;
        break;
    case WaitInstruction::Kind::EndOfFrame: s.wait = Wait::EndOfFrame; break;
    }
}

void RoutineScheduler::BeginWaitFor(RoutineHandle self, RoutineHandle target, std::coroutine_handle<> leaf) {
    Slot& s = BeginWaitCommon(self, leaf);
    s.wait = Wait::Routine;
    s.waitingFor = target;
}

// ------------------------------------------------------------------ internals

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) {
    if (handle.IsNull() || handle.Slot() >= _slots.size()) return nullptr;
    Slot& s = _slots[handle.Slot()];
    return s.active && s.generation == handle.generation ? &s : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Find(handle);
}

void RoutineScheduler::Resume(std::uint32_t index) {
    {
        Slot& s = _slots[index];
        // The world stops routines with their owner; this guards against an
        // owner that went away without telling the scheduler, and ends the
        // routines of one that waits for its destruction: they take no more steps.
        const Component* owner = s.owner.Get();
        if (!owner || !owner->IsActiveAndEnabled() || owner->IsAwaitingDestruction()) {
            Finish(index);
            return;
        }
        // Cleared before resuming, because the routine records its next wait while it runs.
        s.wait = Wait::None;
        s.running = true;
    }
    const std::coroutine_handle<> leaf = _slots[index].leaf;
    leaf.resume();
    // Routines started meanwhile may have moved the slots.
    Slot& s = _slots[index];
    s.running = false;
    if (!s.top.done()) {
        if (s.stopRequested) Finish(index);
        return;
    }
    // The error and the handle are read before Finish, which destroys the frame and changes the
    // slot's generation.
    const std::exception_ptr error = s.top.promise().error;
    const RoutineHandle self = HandleOf(index);
    Finish(index);
    if (error) Guarded([&] { std::rethrow_exception(error); });
    WakeWaitersOf(self);
}

void RoutineScheduler::Finish(std::uint32_t index) {
    Slot& s = _slots[index];
    if (!s.active) return;
    const Routine::Handle top = s.top;
    const std::uint32_t generation = RoutineHandle::NextGeneration(s.generation);
    // The slot is reset and offered for reuse before the frame goes, so a destructor that starts a
    // routine may take it. The new generation has to be put back after the reset.
    s = Slot{};
    s.generation = generation;
    _free.push_back(index);
    // Last: the frame's destructors may start or stop routines.
    if (top) top.destroy();
}

// Resumes waiters without leaving them to the next pass. One that ends wakes its own waiters
// through Resume: if A waits for B and B for C, the end of C can finish all three in one call.
void RoutineScheduler::WakeWaitersOf(RoutineHandle ended) {
    ++_iterating;
    for (std::size_t i = 0; i < _order.size(); ++i) {
        const RoutineHandle h = _order[i];
        const Slot* s = Find(h);
        if (s && !s->running && !s->stopRequested && s->wait == Wait::Routine && s->waitingFor == ended)
            Resume(h.Slot());
    }
    if (--_iterating == 0) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(_order, [this](RoutineHandle h) { return Find(h) == nullptr; });
}

long long RoutineScheduler::CurrentFrame() const {
    if (const World* w = World::CurrentOrNull()) return w->time().frameCount;
    return _ownFrames;
}

// ---------------------------------------------------------------- shorthands

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    return World::Current().routines().StartRoutine(owner, std::move(routine));
}

// The handle must come from the current world's scheduler, since Find compares only slot and
// generation and could match another routine.
void StopRoutine(RoutineHandle handle) { World::Current().routines().StopRoutine(handle); }

void StopRoutines(const Component& owner) { World::Current().routines().StopOwner(owner); }

} // namespace engine
