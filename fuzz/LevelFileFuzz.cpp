// Fuzz entry point for level files: any text is either refused with a message
// that names the file, or gives a level every value of which is in range and
// which the game plays: the bot starts it in a headless world and a few seconds
// of frames run without an error (a level that hangs a frame is a timeout).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppOptions.h"
#include "app/LevelFile.h"
#include "app/MainScene.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/managers/PlayerDataManager.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameController.h"

namespace {

// Four seconds: the home screen, the bot's press of Play, the first knife taken, aimed and thrown.
constexpr int FRAMES = 240;
// A store that is never there: the run starts from a fresh record and nothing saves it.
constexpr const char* NO_STORE = "/nonexistent/knifeline-fuzz/prefs.json";

// Plays the level for FRAMES frames of a headless world with the bot, checking that it gets to play
// and that no step logs an error (a step that throws is logged by the engine).
void PlayLevel(const LevelData& level) {
    engine::StaticResets::ResetAll();
    engine::Log::Reset();
    engine::Log::SetStderrEnabled(false);
    std::vector<std::string> errors;
    engine::Log::AddListener([&errors](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) errors.push_back(text);
    });
    Frameworks::Managers::PlayerDataManager::SetPreferenceStore(std::make_shared<engine::PreferenceStore>(NO_STORE));
    bool played = false;
    {
        engine::World world;
        AppOptions options;
        options.headless = options.bot = options.noLoader = true;
        MainScene::Register(world, options, {level});
        MainScene::Start(world, options);
        for (int frame = 0; frame < FRAMES; ++frame) {
            world.Step();
            played |= GameController::Instance && GameController::Instance->state == GameController::State::Playing;
        }
    }
    engine::StaticResets::ResetAll();
    engine::Log::Reset();
    fuzz::Check(errors.empty(), "playing the level logged an error: " + (errors.empty() ? "" : errors.front()));
    fuzz::Check(played, "the bot never got to play the level");
}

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
    fuzz::Check(std::isfinite(level.knifeDuration) && level.knifeDuration >= LevelFile::MIN_DURATION &&
                    level.knifeDuration <= LevelFile::MAX_KNIFE_DURATION,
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
        fuzz::Check(o.movingDuration >= LevelFile::MIN_DURATION, "an obstacle's sweep takes time");
    }
    fuzz::Check(std::any_of(level.objects.begin(), level.objects.end(),
                            [](const LevelObjectData& o) { return LevelFile::IsTarget(o.type); }),
                "a level has a target");
    PlayLevel(level);
    return 0;
}
