#pragma once
#include <cstdint>
#include <string>

namespace Frameworks::Managers {

// The graphics quality levels, lowest first.
enum class GameQuality : std::int32_t { Lowest = 0, Low = 1, Medium = 2, Best = 3 };

// "Lowest", "Low", "Medium" or "Best"; the number as text for a value outside the levels.
inline std::string GameQualityName(GameQuality quality) {
    switch (quality) {
    case GameQuality::Lowest: return "Lowest";
    case GameQuality::Low: return "Low";
    case GameQuality::Medium: return "Medium";
    case GameQuality::Best: return "Best";
    }
    return std::to_string(static_cast<std::int32_t>(quality));
}

} // namespace Frameworks::Managers
