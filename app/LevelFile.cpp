/*
 * Turns level JSON into LevelData, stopping at the first problem with a message that names file,
 * field and reason. Load reads the file under a size limit and hands the text to Parse, which
 * checks the root, then the level settings, then each object, and last that the level has a
 * target. Fields left out keep the defaults of LevelData and LevelObjectData. Presence and type
 * are tested before a value is fetched, because the JSON library throws on a wrong type and its
 * const lookup requires the key to exist.
 */
#include "app/LevelFile.h"
#include <algorithm>
#include <cmath>
#include <iterator>
#include <filesystem>
#include "engine/platform/JsonReader.h"
#include "engine/platform/TextFile.h"

namespace {

// LevelBuilder must have a template for each of these names; one added here alone would pass
// parsing and make the builder throw.
constexpr std::string_view TYPES[] = {"Apple",      "Baloon",   "Carrot", "SodaCan",  "Obstacle",
                                      "Multiplier", "CoinItem", "Goal",   "Breakable"};
// The kinds whose `size` LevelBuilder uses.
constexpr std::string_view BOXED[] = {"Obstacle", "Multiplier", "Goal", "Breakable"};
constexpr std::string_view TARGETS[] = {"Apple", "Baloon", "Carrot", "SodaCan"};

// The match is exact and case-sensitive.
bool Contains(const std::string_view* begin, const std::string_view* end, std::string_view type) {
    return std::find(begin, end, type) != end;
}

using nlohmann::json;

// Gives for example "a.json: objects[2].size: numbers must be greater than 0".
std::string Fail(const std::string& file, const std::string& field, const std::string& reason) {
    return file + ": " + field + ": " + reason;
}

// Reads a 3-vector of finite numbers within range; empty string on success.
std::string ReadVector(const json& v, engine::Vector3& out, bool positive) {
    if (!v.is_array() || v.size() != 3) return "must be an array of three numbers";
    float c[3];
    for (int i = 0; i < 3; ++i) {
        if (!v[static_cast<std::size_t>(i)].is_number()) return "must be an array of three numbers";
        double d = v[static_cast<std::size_t>(i)].get<double>();
        // The range is checked on the double, before the cast, because converting a value that a
        // float cannot hold is undefined.
        if (!std::isfinite(d) || std::fabs(d) > LevelFile::MAX_COORDINATE)
            return "numbers must be finite and within 1000";
        c[i] = static_cast<float>(d);
        // Judged on the narrowed value: a tiny positive double can become 0.
        if (positive && !(c[i] > 0)) return "numbers must be greater than 0";
    }
    // `out` is written after all three numbers pass, so a failure leaves it untouched.
    out = {c[0], c[1], c[2]};
    return {};
}

} // namespace

bool LevelFile::IsKnownType(std::string_view type) { return Contains(std::begin(TYPES), std::end(TYPES), type); }

bool LevelFile::HasBox(std::string_view type) { return Contains(std::begin(BOXED), std::end(BOXED), type); }

bool LevelFile::IsTarget(std::string_view type) { return Contains(std::begin(TARGETS), std::end(TARGETS), type); }

engine::Result<LevelData> LevelFile::Parse(std::string_view text, const std::string& fileName) {
    engine::JsonReader::Limits limits;
    limits.maxBytes = MAX_BYTES;
    // A valid level nests four deep: root object, objects array, one entry, one vector.
    limits.maxDepth = 8;
    auto parsed = engine::JsonReader::Parse(text, limits);
    if (!parsed) return engine::Result<LevelData>::Fail(Fail(fileName, "(file)", parsed.Error()));
    // A reference into `parsed`, which has to stay alive while the fields are read.
    const json& root = parsed.Value();
    if (!root.is_object()) return engine::Result<LevelData>::Fail(Fail(fileName, "(file)", "must be a JSON object"));

    LevelData level;
    level.name = fileName;
    if (root.contains("knifeCount")) {
        const json& k = root["knifeCount"];
        // A number written as 5.0 is a floating-point value to the JSON library and is refused,
        // while 0 knives is allowed.
        if (!k.is_number_integer())
            return engine::Result<LevelData>::Fail(Fail(fileName, "knifeCount", "must be a whole number"));
        long long v = k.get<long long>();
        if (v < 0 || v > 1000)
            return engine::Result<LevelData>::Fail(Fail(fileName, "knifeCount", "must be from 0 to 1000"));
        level.knifeCount = static_cast<int>(v);
    }
    if (root.contains("knifeDuration")) {
        const json& d = root["knifeDuration"];
        if (!d.is_number()) return engine::Result<LevelData>::Fail(Fail(fileName, "knifeDuration", "must be a number"));
        // Judged after the narrowing, so a tiny positive double that becomes 0 is refused.
        const double v = d.get<double>();
        // Values outside the castable range become 0 and fail the minimum below, so one message
        // covers them. Comparing as float also lets exactly 0.05 through: MIN_DURATION is about
        // 0.0500000007, slightly more than the double 0.05.
        const float f = std::isfinite(v) && std::fabs(v) < 1e6 ? static_cast<float>(v) : 0.0f;
        if (!(f >= MIN_DURATION) || f > MAX_KNIFE_DURATION)
            return engine::Result<LevelData>::Fail(
                Fail(fileName, "knifeDuration", "must be at least 0.05 and at most 60 seconds"));
        level.knifeDuration = f;
    }
    if (!root.contains("objects")) return engine::Result<LevelData>::Fail(Fail(fileName, "objects", "is missing"));
    const json& objects = root["objects"];
    // An empty array passes here and is refused by the target check at the end.
    if (!objects.is_array()) return engine::Result<LevelData>::Fail(Fail(fileName, "objects", "must be an array"));
    if (objects.size() > MAX_OBJECTS)
        return engine::Result<LevelData>::Fail(Fail(fileName, "objects", "has more than 500 entries"));

    for (std::size_t i = 0; i < objects.size(); ++i) {
        const json& o = objects[i];
        // The index counts from 0, so the third entry is reported as objects[2].
        const std::string at = "objects[" + std::to_string(i) + "]";
        if (!o.is_object()) return engine::Result<LevelData>::Fail(Fail(fileName, at, "must be an object"));
        LevelObjectData obj;
        if (!o.contains("type") || !o["type"].is_string())
            return engine::Result<LevelData>::Fail(Fail(fileName, at + ".type", "must be a string"));
        obj.type = o["type"].get<std::string>();
        if (!IsKnownType(obj.type))
            return engine::Result<LevelData>::Fail(
                Fail(fileName, at + ".type", "unknown type \"" + engine::JsonReader::Printable(obj.type) + "\""));
        if (!o.contains("position"))
            return engine::Result<LevelData>::Fail(Fail(fileName, at + ".position", "is missing"));
        if (auto e = ReadVector(o["position"], obj.position, false); !e.empty())
            return engine::Result<LevelData>::Fail(Fail(fileName, at + ".position", e));
        if (o.contains("rotation"))
            if (auto e = ReadVector(o["rotation"], obj.rotation, false); !e.empty())
                return engine::Result<LevelData>::Fail(Fail(fileName, at + ".rotation", e));
        if (o.contains("size")) {
            // A size on an unboxed kind is an error, since LevelBuilder would otherwise ignore it
            // silently.
            if (!HasBox(obj.type))
                return engine::Result<LevelData>::Fail(Fail(fileName, at + ".size", "a " + obj.type + " has no size"));
            engine::Vector3 s;
            if (auto e = ReadVector(o["size"], s, true); !e.empty())
                return engine::Result<LevelData>::Fail(Fail(fileName, at + ".size", e));
            // When no size is given the optional stays empty, which tells LevelBuilder to use the
            // kind's default.
            obj.size = s;
        }
        const bool obstacle = obj.type == "Obstacle";
        // The key's presence is what counts: even "moving": false is refused on anything but an
        // Obstacle.
        for (const char* key : {"moving", "movingOffset", "movingDuration"})
            if (o.contains(key) && !obstacle)
                return engine::Result<LevelData>::Fail(Fail(fileName, at + "." + key, "only an Obstacle moves"));
        if (o.contains("moving")) {
            if (!o["moving"].is_boolean())
                return engine::Result<LevelData>::Fail(Fail(fileName, at + ".moving", "must be true or false"));
            obj.moving = o["moving"].get<bool>();
        }
        // Both numbers share one range check, which lets a negative offset through; the duration
        // gets its lower limit afterwards. They are accepted even when `moving` is absent or
        // false.
        for (auto [key, field] :
             {std::pair{"movingOffset", &obj.movingOffset}, std::pair{"movingDuration", &obj.movingDuration}}) {
            if (!o.contains(key)) continue;
            const json& v = o[key];
            // A value that is not a number becomes NAN, so the finite test refuses it with the
            // same message.
            double d = v.is_number() ? v.get<double>() : NAN;
            if (!std::isfinite(d) || std::fabs(d) > MAX_COORDINATE)
                return engine::Result<LevelData>::Fail(
                    Fail(fileName, at + "." + key, "must be a finite number within 1000"));
            *field = static_cast<float>(d);
        }
        // Judged on the narrowed value, like the knife's duration.
        if (o.contains("movingDuration") && !(obj.movingDuration >= MIN_DURATION))
            return engine::Result<LevelData>::Fail(
                Fail(fileName, at + ".movingDuration", "must be at least 0.05 seconds"));
        level.objects.push_back(obj);
    }
    // none_of is true for an empty list, so a level without objects fails here too. A Goal or a
    // coin does not count as a target.
    if (std::none_of(level.objects.begin(), level.objects.end(),
                     [](const LevelObjectData& o) { return IsTarget(o.type); }))
        return engine::Result<LevelData>::Fail(Fail(fileName, "objects", "no target"));
    return engine::Result<LevelData>::Ok(std::move(level));
}

// The folder is stripped from the name, so messages and LevelData::name carry the file name alone.
engine::Result<LevelData> LevelFile::Load(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // MAX_BYTES limits the read itself; Parse applies it again for callers that pass text
    // directly.
    auto text = engine::TextFile::Read(path, MAX_BYTES, engine::TextFile::Source::RegularFile);
    if (!text) return engine::Result<LevelData>::Fail(Fail(name, "(file)", text.Error()));
    return Parse(text.Value(), name);
}
