#pragma once
#include <cstdint>
#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"

namespace engine {

class TweenManager;
struct PlaybackState;

// Value handle to a tween (or, through Sequence, a sequence) of a tween
// manager. Copies name the same tween. Once the tween is killed or has
// completed, the handle is stale: setters and controls do nothing and the
// queries read inactive. Setters return the handle for chaining.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : _id(id) {}

    TweenId Id() const { return _id; }
    bool IsNull() const { return _id.IsNull(); }
    // Alive: not killed, not auto-killed at completion, and the object it
    // writes to (and its owner) not destroyed.
    bool IsActive() const;
    // Active, not paused and not held at its end.
    bool IsPlaying() const;
    // Finished and held alive because auto-kill is off.
    bool IsComplete() const;

    Tween& SetEase(Ease ease);
    // Seconds before the first cycle; negative counts as 0.
    Tween& SetDelay(float seconds);
    // Number of cycles; -1 (any negative) loops forever, 0 counts as 1.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // The owner that KillOf finds the tween by; the tween also dies with it.
    // Null clears it.
    Tween& SetTarget(const Object* owner);
    Tween& SetTarget(const Object& owner) { return SetTarget(&owner); }
    // Follow real time (true) instead of the scaled game time.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Treat the end value as an offset from the start value read at start.
    Tween& SetRelative(bool relative = true);
    // Off: a finished tween stays alive at its end so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnComplete(Callback<> callback);
    // After every step that moved the tween.
    Tween& OnUpdate(Callback<> callback);
    // At the end of every cycle, the last one included.
    Tween& OnStepComplete(Callback<> callback);

    void Play();
    void Pause();
    // Back to the start values (written at once) and the delay, then playing.
    void Restart();
    // Jumps to the end state and calls the completion callback. A forever
    // loop ends at the end of a forward cycle.
    void Complete();
    void Kill(bool complete = false);

    // Seconds played, the delay excluded; with the cycles already done when asked.
    float Elapsed(bool includeLoops = true) const;
    // One cycle, or all cycles (infinite for a forever loop).
    float Duration(bool includeLoops = true) const;
    int Loops() const;
    int CompletedLoops() const;
    // The completion callback (for a delayed call, the callback it fires),
    // or nullptr when the handle is stale. Valid until the next step.
    const Callback<>* CompletionCallback() const;

    bool operator==(const Tween&) const = default;

protected:
    TweenManager* Manager() const;
    TweenId _id;

private:
    // The slot's shared state, or nullptr for stale handles.
    const PlaybackState* State() const;
    // As State, for a change: the tween takes its next step through the general path.
    PlaybackState* Edit() const;
    // As Edit, but also nullptr for a tween that a sequence drives.
    PlaybackState* TopLevelEdit() const;
    Tween& SetCallback(std::uint8_t which, Callback<>&& callback);
};

} // namespace engine
