#pragma once
#include <cstdint>
#include <vector>
#include "engine/tween/PlaybackState.h"

namespace engine {

// One piece of a sequence's timeline: a nested tween or a callback.
struct SequenceEntry {
    bool isCallback = false;
    std::uint32_t tween = 0; // nested tween slot
    float start = 0; // seconds from the sequence start
    float span = 0; // the nested tween's length with its loops
    // Where the playhead last left the nested tween: reached at all, and at
    // which time of its own.
    bool reached = false;
    double local = 0;
    Callback<> callback;
};

// One pooled sequence. Entries are kept sorted by start time (insertion
// order among equal starts); the vector keeps its storage when the slot is
// reused.
struct SequenceSlot : PlaybackState {
    std::vector<SequenceEntry> entries;
    float lastAppendStart = 0;
    // At the very start of a cycle: callbacks at time 0 are still due.
    bool atCycleStart = true;
    SlotCallbacks callbacks;
};

} // namespace engine
