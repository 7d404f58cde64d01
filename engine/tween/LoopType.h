#pragma once
#include <cstdint>

namespace engine {

// How a looping tween starts its next cycle: from its start values again
// (Restart) or by playing the previous cycle backwards (Yoyo).
enum class LoopType : std::uint8_t { Restart, Yoyo };

} // namespace engine
