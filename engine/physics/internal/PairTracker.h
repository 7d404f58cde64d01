#pragma once
#include <cstdint>
#include <vector>

namespace engine::physics_internal {

// The collider pairs touching after the last step, to tell a new contact
// from a lasting one. Keys are collider handles as numbers, lower first.
class PairTracker {
public:
    // A pair that turns from solid to trigger (or back) counts as a new one.
    struct Key {
        std::uint64_t a = 0, b = 0;
        bool trigger = false;
        auto operator<=>(const Key&) const = default;
    };
    static Key MakeKey(std::uint64_t x, std::uint64_t y, bool trigger) {
        return x < y ? Key{x, y, trigger} : Key{y, x, trigger};
    }

    PairTracker() { _previous.reserve(1024); }

    // `current` is this step's sorted, duplicate-free set; `isNew[i]` tells
    // whether current[i] was absent last step. The set is kept for the next step.
    void Advance(const std::vector<Key>& current, std::vector<std::uint8_t>& isNew);
    // Drops every pair of a collider that left, so its return counts as new.
    void Forget(std::uint64_t collider);
    bool Contains(Key k) const;
    std::size_t size() const { return _previous.size(); }
    void Clear() { _previous.clear(); }

private:
    std::vector<Key> _previous;
};

} // namespace engine::physics_internal
