#pragma once

namespace engine {

// Single: the loaded scene replaces every loaded scene but the persistent one.
// Additive: it joins them.
enum class LoadSceneMode { Single = 0, Additive = 1 };

} // namespace engine
