#pragma once

namespace engine {

// How a looping tween starts its next cycle: from its start values again
// (Restart) or by playing the previous cycle backwards (Yoyo).
enum class LoopType { Restart, Yoyo };

} // namespace engine
