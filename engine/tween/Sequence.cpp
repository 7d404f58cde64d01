/*
 * Builds a sequence's timeline by handing each piece to SequenceTimeline, which does the checks
 * and the placing. Every call returns the sequence itself so that calls chain, and without a
 * manager it does nothing. The bool that tells whether a piece was accepted is dropped here, so a
 * refused piece leaves no sign.
 */
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceTimeline.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// `atSeconds` counts just for an insert; an append starts at the timeline's current end, so Append
// passes 0.
Sequence& Sequence::Place(float atSeconds, const Tween& tween, bool isAppend) {
    if (TweenManager* m = Manager())
        SequenceTimeline::Place(*m, _id,
                                isAppend ? SequenceTimeline::Placement::Append : SequenceTimeline::Placement::Insert,
                                atSeconds, &tween, nullptr);
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) { return Place(0, tween, true); }

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenManager* m = Manager())
        SequenceTimeline::Place(*m, _id, SequenceTimeline::Placement::Join, 0, &tween, nullptr);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) { return Place(atSeconds, tween, false); }

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = Manager()) SequenceTimeline::AppendInterval(*m, _id, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback<> callback) {
    if (TweenManager* m = Manager())
        SequenceTimeline::Place(*m, _id, SequenceTimeline::Placement::Append, 0, nullptr, &callback);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback<> callback) {
    if (TweenManager* m = Manager())
        SequenceTimeline::Place(*m, _id, SequenceTimeline::Placement::Insert, atSeconds, nullptr, &callback);
    return *this;
}

} // namespace engine
