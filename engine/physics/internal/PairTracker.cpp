/*
 * Finds new contacts by merging this step's sorted keys with those kept from the last step in a
 * single forward pass.
 */
#include "engine/physics/internal/PairTracker.h"
#include <algorithm>

namespace engine::physics_internal {

void PairTracker::Advance(const std::vector<Key>& current, std::vector<std::uint8_t>& isNew) {
    isNew.assign(current.size(), 0);
    std::size_t j = 0;
    for (std::size_t i = 0; i < current.size(); ++i) {
        while (j < _previous.size() && _previous[j] < current[i]) ++j;
        isNew[i] = (j < _previous.size() && _previous[j] == current[i]) ? 0 : 1;
    }
    _previous.assign(current.begin(), current.end());
}

void PairTracker::Forget(std::uint64_t collider) {
    // Erasing keeps the rest in order, which the binary search in Contains and the next merge in
    // Advance depend on.
    std::erase_if(_previous, [collider](const Key& k) { return k.a == collider || k.b == collider; });
}

bool PairTracker::Contains(Key k) const { return std::binary_search(_previous.begin(), _previous.end(), k); }

} // namespace engine::physics_internal
