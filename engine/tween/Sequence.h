#pragma once
#include "engine/tween/Tween.h"

namespace engine {

// Handle to a sequence: a timeline of tweens and callbacks played as one.
// A tween added to a sequence is driven by it from then on (its own
// controls do nothing; the sequence's do). Pieces can only be added before
// the sequence's first step; later additions are ignored.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : Tween(id) {}

    // Places the tween (with its delay and loops) at the end of the timeline.
    Sequence& Append(const Tween& tween);
    // Places the tween at the start of the last appended or joined piece.
    Sequence& Join(const Tween& tween);
    // Places the tween at `atSeconds` from the sequence start.
    Sequence& Insert(float atSeconds, const Tween& tween);
    // Moves the end of the timeline on by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback<> callback);
    Sequence& InsertCallback(float atSeconds, Callback<> callback);

    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
        Tween::SetLoops(loops, loopType);
        return *this;
    }
    Sequence& SetTarget(const Object* owner) {
        Tween::SetTarget(owner);
        return *this;
    }
    Sequence& SetTarget(const Object& owner) {
        Tween::SetTarget(owner);
        return *this;
    }
    Sequence& SetIgnoreTimeScale(bool ignore = true) {
        Tween::SetIgnoreTimeScale(ignore);
        return *this;
    }
    Sequence& SetAutoKill(bool autoKill) {
        Tween::SetAutoKill(autoKill);
        return *this;
    }
    Sequence& OnComplete(Callback<> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& OnUpdate(Callback<> callback) {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence& OnStepComplete(Callback<> callback) {
        Tween::OnStepComplete(std::move(callback));
        return *this;
    }

private:
    Sequence& Place(float atSeconds, const Tween& tween, bool isAppend);
};

} // namespace engine
