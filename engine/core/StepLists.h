#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// The world's lists of behaviours, one per pass, each in creation order and
// holding only the behaviours whose class has that pass's hook, plus the list
// of those not yet started. Every listed behaviour has one entry in a small
// table of its own, which the lists name by index: a pass reads that table,
// not the registry of every object, and a behaviour's destruction clears its
// entry at once (its destructor does), so an entry never names a dead object.
// Cleared entries leave the lists at a later compaction, which keeps the
// order. The caller still checks whether each listed behaviour takes the step now.
class StepLists {
public:
    enum Pass { FIXED_STEP, FRAME, AFTER_FRAME, IMMEDIATE_GUI, FOCUS_CHANGE, QUIT, PASS_COUNT };

    StepLists();
    // Behaviours still listed forget these lists.
    ~StepLists();
    StepLists(const StepLists&) = delete;
    StepLists& operator=(const StepLists&) = delete;

    // At the behaviour's creation step: listed in its passes and as not started.
    void Add(Behaviour& behaviour);
    // Clears the behaviour's entry; constant time. From ~Behaviour.
    void Forget(Behaviour& behaviour);

    std::size_t Size(Pass pass) const { return _passes[pass].size(); }
    // The live behaviour at `index` of the pass, or null. Indices stay valid
    // during a pass: entries are only appended until Compact.
    Behaviour* At(Pass pass, std::size_t index) const { return _entries[_passes[pass][index]]; }

    std::size_t UnstartedSize() const { return _unstarted.size(); }
    Behaviour* Unstarted(std::size_t index) const { return _entries[_unstarted[index]]; }
    // Forgets the started and the dead from the not-started list, keeping its order.
    void DropStarted();

    // Drops cleared entries once enough have been cleared that walking past
    // them costs more than the sweep, and frees them for reuse. Never during a pass.
    void Compact();

private:
    std::vector<Behaviour*> _entries;
    // Cleared, still named by the lists until the next compaction.
    std::vector<std::uint32_t> _cleared;
    // Cleared and out of every list: free for the next behaviour.
    std::vector<std::uint32_t> _free;
    std::array<std::vector<std::uint32_t>, PASS_COUNT> _passes;
    std::vector<std::uint32_t> _unstarted;
};

} // namespace engine
