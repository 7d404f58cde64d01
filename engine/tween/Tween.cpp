/*
 * Each call resolves the handle afresh: the id's serial finds a live manager, and the manager
 * compares pool, slot and generation before handing out a state pointer. Queries read through
 * State. Setters go through Edit, or through TopLevelEdit where a change would disturb a sequence
 * that drives the tween. A null result turns a setter or control into a no-op and a query into
 * false or zero. Controls that move the tween are then passed on by slot index to the manager or
 * to SequenceTimeline.
 */
#include "engine/tween/Tween.h"
#include <limits>
#include "engine/tween/SequenceTimeline.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager* Tween::Manager() const { return _id.IsNull() ? nullptr : TweenManager::FromSerial(_id.manager); }

const PlaybackState* Tween::State() const {
    const TweenManager* m = Manager();
    return m ? m->StateAt(_id) : nullptr;
}

PlaybackState* Tween::Edit() const {
    TweenManager* m = Manager();
    return m ? m->EditAt(_id) : nullptr;
}

PlaybackState* Tween::TopLevelEdit() const {
    PlaybackState* s = Edit();
    if (s && !_id.sequence && Manager()->_tweens[_id.Slot()].inSequence) return nullptr;
    return s;
}

bool Tween::IsActive() const {
    const PlaybackState* s = State();
    if (!s) return false;
    // Only a tween has a write target, so a sequence passes a null one and is judged by its owner
    // alone. The check makes the answer false as soon as an object dies, before the next step
    // kills the tween.
    const ObjectHandle target = _id.sequence ? ObjectHandle{} : Manager()->_tweens[_id.Slot()].writeTarget;
    return TweenManager::GuardsAlive(*s, target);
}

bool Tween::IsPlaying() const {
    if (!IsActive()) return false;
    const PlaybackState* s = State();
    return !s->paused && !s->completed;
}

bool Tween::IsComplete() const {
    const PlaybackState* s = State();
    return s && s->completed;
}

Tween& Tween::SetEase(Ease ease) {
    // The cast to TweenSlot holds only because sequence ids are excluded first; the two pools
    // store different slot types over the shared state.
    if (PlaybackState* s = Edit(); s && !_id.sequence) static_cast<TweenSlot*>(s)->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    PlaybackState* s = TopLevelEdit();
    // Until the delay is over, position counts delay time, and afterwards cycle time, so a later
    // change is ignored.
    if (s && !s->delayDone) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (PlaybackState* s = TopLevelEdit()) {
        // Stored loops are -1 or at least 1: -5 becomes -1, 0 becomes 1 and 3 stays 3.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = loopType;
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* owner) {
    if (PlaybackState* s = Edit()) s->owner = owner ? owner->Handle() : ObjectHandle{};
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (PlaybackState* s = TopLevelEdit()) s->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    PlaybackState* s = Edit();
    // Startup folds the start value into the end value once, so the flag has no use after that.
    if (s && !_id.sequence && !s->started) static_cast<TweenSlot*>(s)->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (PlaybackState* s = TopLevelEdit()) s->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnComplete(Callback<> callback) { return SetCallback(SlotCallbacks::COMPLETE, std::move(callback)); }
Tween& Tween::OnUpdate(Callback<> callback) { return SetCallback(SlotCallbacks::UPDATE, std::move(callback)); }
Tween& Tween::OnStepComplete(Callback<> callback) {
    return SetCallback(SlotCallbacks::STEP_COMPLETE, std::move(callback));
}

Tween& Tween::SetCallback(std::uint8_t which, Callback<>&& callback) {
    PlaybackState* s = Edit();
    if (!s) return *this;
    const auto bit = static_cast<SlotCallbacks::Which>(which);
    SlotCallbacks& callbacks = Manager()->CallbacksOf(_id.Slot(), _id.sequence);
    Callback<>& slot = callbacks.Get(bit);
    // The running callback is never replaced under itself.
    if (callbacks.running == &slot) return *this;
    slot = std::move(callback);
    // The mask bit mirrors whether the slot holds a callback, which lets NextPath test for an
    // update callback without loading it.
    if (slot)
        s->callbackMask |= bit;
    else
        s->callbackMask &= static_cast<std::uint8_t>(~bit);
    return *this;
}

void Tween::Play() {
    if (PlaybackState* s = TopLevelEdit()) s->paused = false;
}

void Tween::Pause() {
    if (PlaybackState* s = TopLevelEdit()) s->paused = true;
}

void Tween::Restart() {
    if (!TopLevelEdit()) return;
    if (_id.sequence)
        SequenceTimeline::Restart(*Manager(), _id.Slot());
    else
        Manager()->RestartTween(_id.Slot());
}

void Tween::Complete() {
    if (!TopLevelEdit()) return;
    if (_id.sequence)
        SequenceTimeline::Complete(*Manager(), _id.Slot());
    else
        Manager()->CompleteTween(_id.Slot());
}

void Tween::Kill(bool complete) {
    if (TweenManager* m = Manager()) m->Kill(*this, complete);
}

float Tween::Elapsed(bool includeLoops) const {
    const PlaybackState* s = State();
    if (!s) return 0;
    // With a duration of 2 and 3 loops, a completed tween reports 6, or 2 without loops.
    if (s->completed) return includeLoops ? s->duration * static_cast<float>(s->TotalLoops()) : s->duration;
    // A sequence's playhead runs backwards in the return half of a yoyo.
    const bool backward = _id.sequence && s->loopType == LoopType::Yoyo && (s->completedLoops & 1);
    // A yoyo sequence of duration 2 with one cycle done and its playhead at 1.5 has played 0.5 of
    // the return, so it reports 0.5, or 2.5 with loops.
    const double inCycle = backward ? s->duration - s->PlayedInCycle() : s->PlayedInCycle();
    return static_cast<float>(includeLoops ? s->completedLoops * static_cast<double>(s->duration) + inCycle : inCycle);
}

float Tween::Duration(bool includeLoops) const {
    const PlaybackState* s = State();
    if (!s) return 0;
    if (!includeLoops) return s->duration;
    if (s->Forever()) return std::numeric_limits<float>::infinity();
    return s->duration * static_cast<float>(s->TotalLoops());
}

int Tween::Loops() const {
    const PlaybackState* s = State();
    return s ? s->loops : 0;
}

int Tween::CompletedLoops() const {
    const PlaybackState* s = State();
    return s ? s->completedLoops : 0;
}

const Callback<>* Tween::CompletionCallback() const {
    TweenManager* m = Manager();
    return m ? m->CompletionCallback(*this) : nullptr;
}

} // namespace engine
