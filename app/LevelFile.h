#pragma once
#include <string>
#include <string_view>
#include "app/LevelData.h"
#include "engine/core/Result.h"

// Reads and validates one level file. A bad file is refused with a message
// naming the file, the field and the reason; nothing here throws.
class LevelFile {
public:
    static constexpr std::size_t MAX_BYTES = 256 * 1024;
    static constexpr std::size_t MAX_OBJECTS = 500;
    // Coordinates further out than this are refused as nonsense.
    static constexpr float MAX_COORDINATE = 1000.0f;
    // Shortest knife flight and obstacle sweep: anything quicker is no level, and a loop of next to no
    // time would spin the game on it.
    static constexpr float MIN_DURATION = 0.05f;
    static constexpr float MAX_KNIFE_DURATION = 60.0f;

    static engine::Result<LevelData> Parse(std::string_view text, const std::string& fileName);
    static engine::Result<LevelData> Load(const std::string& path);
    // Whether `type` names a kind of object a level may place.
    static bool IsKnownType(std::string_view type);
    static bool HasBox(std::string_view type);
    // Whether the kind counts towards the level's targets: a level without one clears itself at once.
    static bool IsTarget(std::string_view type);
};
