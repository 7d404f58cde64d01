/*
 * Hands out an effect's instances in rotation, raising an error instead of returning a destroyed
 * one.
 */
#include "framework/managers/EffectHolder.h"
#include <stdexcept>

namespace Frameworks::Managers {

EffectBase& EffectHolder::next() {
    if (instances.empty()) throw std::out_of_range("[EffectHolder] The effect '" + name + "' has no instances.");
    // With three instances the index goes 0, 1, 2, 0. The test below 0 covers an index set from
    // outside.
    if (++index >= static_cast<int>(instances.size()) || index < 0) index = 0;
    EffectBase* instance = instances[static_cast<std::size_t>(index)].Get();
    if (!instance)
        throw std::runtime_error("[EffectHolder] An instance of the effect '" + name + "' has been destroyed.");
    return *instance;
}

} // namespace Frameworks::Managers
