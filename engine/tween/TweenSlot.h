#pragma once
#include <cstdint>
#include <functional>
#include "engine/tween/Ease.h"
#include "engine/tween/PlaybackState.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// What a pooled tween writes. Transform properties are written directly;
// Custom goes through the getter and setter given at creation; None is a
// timer (a delayed call) that writes nothing.
enum class TweenProperty : std::uint8_t {
    None,
    Custom,
    Position,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    Rotation,
    LocalRotation,
    LocalScale,
};

// One pooled tween. Plain data: the manager owns every slot and reuses it;
// its callbacks live in a parallel pool, away from what every step reads.
struct alignas(64) TweenSlot : PlaybackState {
    using Getter = std::function<void(Object*, float*)>;
    using Setter = std::function<void(Object*, const float*)>;

    TweenProperty property = TweenProperty::None;
    TweenValueKind kind = TweenValueKind::None;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    // Inside a sequence the tween stopped writing (its object died or its owner was killed).
    bool inert = false;
    // A delayed call fires its completion callback at the end of every cycle.
    bool callEachLoop = false;

    bool seqReached = false;
    // Sequence membership: the owning sequence slot (or -1), and the
    // sequence-local time this tween was last evaluated at.
    std::int32_t sequence = -1;
    double seqLocal = 0;

    // The object written to; the tween dies with it. Null for free setters and timers.
    ObjectHandle writeTarget;
    TweenValue start;
    TweenValue end;
    Setter setter;
    Getter getter;
};

} // namespace engine
