/*
 * Converts the player record to and from JSON. ToJson goes through the virtual WriteFields, so a
 * derived record's members land in the same text. ReadFields uses the typed helpers, which take
 * the field's current value as the fallback for a missing member. Each member name must match in
 * WriteFields and ReadFields, or the value is not restored.
 */
#include "framework/managers/PlayerDataBase.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include "engine/platform/JsonReader.h"

namespace Frameworks::Managers {

using engine::JsonReader;
using engine::Result;

void PlayerDataBase::WriteFields(nlohmann::ordered_json& out) const {
    out["version"] = version;
    out["bestScore"] = bestScore;
    out["level"] = level;
    out["sound"] = sound;
    out["haptic"] = haptic;
    out["language"] = static_cast<std::int32_t>(language);
    out["hasLanguageChanged"] = hasLanguageChanged;
    out["firstPlayedDate"] = firstPlayedDate;
    out["lastPlayedDate"] = lastPlayedDate;
}

Result<void> PlayerDataBase::ReadFields(const nlohmann::json& in) {
    if (!in.is_object()) return Result<void>::Fail("expected an object, got " + JsonReader::TypeName(in));
    // Starts from the current language, so a missing member leaves it unchanged.
    int languageNumber = static_cast<int>(language);
    Result<void> r = ReadString(in, "version", version);
    // Each read runs only if the ones before it succeeded, so the error returned is the first one
    // met.
    if (r) r = ReadInt(in, "bestScore", bestScore);
    if (r) r = ReadInt(in, "level", level);
    if (r) r = ReadBool(in, "sound", sound);
    if (r) r = ReadBool(in, "haptic", haptic);
    if (r) r = ReadInt(in, "language", languageNumber);
    if (r) r = ReadBool(in, "hasLanguageChanged", hasLanguageChanged);
    if (r) r = ReadString(in, "firstPlayedDate", firstPlayedDate);
    if (r) r = ReadString(in, "lastPlayedDate", lastPlayedDate);
    if (!r) return r;
    // Assigned after the last check, so a failed read leaves the language alone even when its own
    // member was fine.
    language = static_cast<GameTexts::GameLanguage>(languageNumber);
    return Result<void>::Ok();
}

std::string PlayerDataBase::ToJson() const {
    // The ordered type keeps insertion order; plain nlohmann::json would sort the members by name.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    WriteFields(out);
    // The library's default handler would throw on invalid UTF-8 instead of replacing it.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void PlayerDataBase::ChangeLevel(int delta) {
    // Added in 64 bits: level 2147483647 with delta 1 gives 2147483648, which is then clamped back
    // to 2147483647.
    const std::int64_t moved = static_cast<std::int64_t>(level) + delta;
    level = static_cast<int>(
        std::clamp<std::int64_t>(moved, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The field is assigned only after a successful read, so a failure leaves its old value.
Result<void> PlayerDataBase::ReadString(const nlohmann::json& in, std::string_view key, std::string& field) {
    Result<std::string> value = JsonReader::GetString(in, key, field);
    if (!value) return Result<void>::Fail(value.Error());
    field = std::move(value).Value();
    return Result<void>::Ok();
}

Result<void> PlayerDataBase::ReadInt(const nlohmann::json& in, std::string_view key, int& field) {
    Result<std::int64_t> value = JsonReader::GetInteger(in, key, field);
    if (!value) return Result<void>::Fail(value.Error());
    // Checked before narrowing, so 3000000000 is an error, not a wrapped negative number.
    if (value.Value() < std::numeric_limits<int>::min() || value.Value() > std::numeric_limits<int>::max())
        return Result<void>::Fail("field '" + JsonReader::Printable(key) + "': number out of range");
    field = static_cast<int>(value.Value());
    return Result<void>::Ok();
}

Result<void> PlayerDataBase::ReadBool(const nlohmann::json& in, std::string_view key, bool& field) {
    Result<bool> value = JsonReader::GetBool(in, key, field);
    if (!value) return Result<void>::Fail(value.Error());
    field = value.Value();
    return Result<void>::Ok();
}

} // namespace Frameworks::Managers
