#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>
#include "engine/core/Object.h"

namespace engine {

class Behaviour;

// The world's lists of behaviours, one per pass, each in creation order and
// holding only the behaviours whose class has that pass's hook, plus the list
// of those not yet started. Entries are weak handles: a destroyed behaviour
// reads as null until the next compaction, which keeps the order. The caller
// still checks whether each listed behaviour takes the step now.
class StepLists {
public:
    enum Pass { FIXED_STEP, FRAME, AFTER_FRAME, IMMEDIATE_GUI, FOCUS_CHANGE, QUIT, PASS_COUNT };

    StepLists();

    // At the behaviour's creation step: listed in its passes and as not started.
    void Add(Behaviour& behaviour);
    // A listed behaviour was destroyed; its entries are dropped at a later compaction.
    void NoteDestroyed() { ++_destroyedSinceCompaction; }

    std::size_t Size(Pass pass) const { return _passes[pass].size(); }
    // The live behaviour at `index` of the pass, or null. Indices stay valid
    // during a pass: entries are only appended until Compact.
    Behaviour* At(Pass pass, std::size_t index) const { return Resolve(_passes[pass][index]); }

    std::size_t UnstartedSize() const { return _unstarted.size(); }
    Behaviour* Unstarted(std::size_t index) const { return Resolve(_unstarted[index]); }
    // Forgets the started and the dead from the not-started list, keeping its order.
    void DropStarted();

    // Drops dead entries once enough have died that walking past them costs
    // more than the sweep. Never during a pass.
    void Compact();

private:
    static Behaviour* Resolve(ObjectHandle handle);

    std::array<std::vector<ObjectHandle>, PASS_COUNT> _passes;
    std::vector<ObjectHandle> _unstarted;
    std::size_t _destroyedSinceCompaction = 0;
};

} // namespace engine
