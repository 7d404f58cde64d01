// Fuzz entry point for level files: any text is either refused with a message
// that names the file, or gives a level every value of which is in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/LevelFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool InRange(const engine::Vector3& v, bool positive) {
    for (float c : {v.x, v.y, v.z}) {
        if (!std::isfinite(c) || std::fabs(c) > LevelFile::MAX_COORDINATE) return false;
        if (positive && c <= 0) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Result<LevelData> parsed = LevelFile::Parse(text, "fuzz.json");
    if (!parsed) {
        fuzz::CheckMessage(parsed.Error(), true);
        fuzz::Check(parsed.Error().rfind("fuzz.json: ", 0) == 0, "refusal does not name the file: " + parsed.Error());
        return 0;
    }

    // JSON text never holds a raw NUL byte; accepting one means whatever follows it went unread.
    fuzz::Check(text.find('\0') == std::string_view::npos, "level text with a NUL byte accepted");
    const LevelData& level = parsed.Value();
    fuzz::Check(level.name == "fuzz.json", "level keeps its file name");
    fuzz::Check(level.knifeCount >= 0 && level.knifeCount <= 1000, "knife count in range");
    fuzz::Check(std::isfinite(level.knifeDuration) && level.knifeDuration > 0 && level.knifeDuration <= 60,
                "knife duration in range");
    fuzz::Check(level.objects.size() <= LevelFile::MAX_OBJECTS, "object count in range");
    for (const LevelObjectData& o : level.objects) {
        fuzz::Check(LevelFile::IsKnownType(o.type), "object type is known: " + o.type);
        fuzz::Check(InRange(o.position, false), "position in range");
        fuzz::Check(InRange(o.rotation, false), "rotation in range");
        if (o.size) {
            fuzz::Check(LevelFile::HasBox(o.type), "only a boxed kind has a size");
            fuzz::Check(InRange(*o.size, true), "size in range and positive");
        }
        const bool obstacle = o.type == "Obstacle";
        // Other kinds keep the untouched defaults of the moving fields.
        const LevelObjectData defaults;
        fuzz::Check(
            obstacle ||
                (!o.moving && o.movingOffset == defaults.movingOffset && o.movingDuration == defaults.movingDuration),
            "only an obstacle moves");
        fuzz::Check(std::isfinite(o.movingOffset) && std::fabs(o.movingOffset) <= LevelFile::MAX_COORDINATE,
                    "moving offset in range");
        fuzz::Check(std::isfinite(o.movingDuration) && std::fabs(o.movingDuration) <= LevelFile::MAX_COORDINATE,
                    "moving duration in range");
        fuzz::Check(!o.moving || o.movingDuration > 0, "a moving obstacle takes time");
    }
    return 0;
}
