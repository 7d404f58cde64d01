#pragma once
#include <cstdint>

namespace Frameworks::Managers {

// The kinds of analytics reports (32-bit values).
enum class GameEventType : std::int32_t { Start = 0, Complete = 1 };
enum class LevelEventType : std::int32_t { Start = 0, Fail = 1, Complete = 2 };
enum class AdsEventType : std::int32_t { Start = 0, Fail = 1, Complete = 2 };
enum class ResourceEventType : std::int32_t { Source = 0, Sink = 1 };

// A purchased product as handed to the adapters; no adapter reads it.
struct ProductData {};

} // namespace Frameworks::Managers
