/*
 * Turns JSON into named text and font sets and attaches them to text elements. LoadFolder passes
 * its files to LoadFile, which parses one and hands the root to LoadJson; failures come back as
 * messages, so one refused file does not stop the next. LoadJson reads a whole root into a Pending
 * before it touches the two name tables, so a refusal leaves them unchanged. Localise looks sets
 * up in those tables to fill a new GameTextComponent, so they must be loaded before it names them.
 */
#include "framework/texts/GameTextCatalog.h"
#include <algorithm>
#include <filesystem>
#include <system_error>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/JsonReader.h"
#include "framework/texts/GameTextComponent.h"
#include "framework/texts/GameTextUtils.h"

namespace Frameworks::GameTexts {

namespace {

namespace fs = std::filesystem;
using engine::JsonReader;
using engine::Result;
using nlohmann::json;

// Must match GameLanguage and the names in GameTextUtils. The readers dereference Field's result
// unchecked, relying on LanguageOf giving only 0 to 11.
constexpr int LANGUAGE_COUNT = 12;

Result<void> Refuse(std::string_view origin, const std::string& field, const std::string& reason) {
    return Result<void>::Fail("[GameTextCatalog] " + JsonReader::Printable(origin) + ": " + field + ": " + reason);
}

bool ValidName(const std::string& name) {
    return !name.empty() && name.size() <= GameTextCatalog::MAX_NAME_LENGTH &&
        name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-") ==
        std::string::npos;
}

// -1 when the key names no language.
int LanguageOf(const std::string& key) {
    // Compares with the exact spelling from GameTextUtils::Name, so "french" is no language while
    // "French" gives 5.
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        if (key == GameTextUtils::Name(static_cast<GameLanguage>(i))) return i;
    return -1;
}

// Line breaks and tabs are text; other control characters are not.
bool HasControl(std::string_view s, bool allowLayout) {
    return std::any_of(s.begin(), s.end(), [allowLayout](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character below 0x20; the cast keeps it at 195.
        const auto u = static_cast<unsigned char>(c);
        if (allowLayout && (c == '\n' || c == '\t')) return false;
        return u < 0x20 || u == 0x7F;
    });
}

// Holds the sets of one root until all of them have been read. Plain lists are enough, because a
// JSON object holds each key once and so no name repeats within a section.
struct Pending {
    std::vector<std::pair<std::string, GameTextSet>> texts;
    std::vector<std::pair<std::string, GameFontData>> fonts;
};

Result<void> ReadTextSet(const json& value, const std::string& field, std::string_view origin, GameTextSet& set) {
    if (!value.is_object()) return Refuse(origin, field, "expected an object, got " + JsonReader::TypeName(value));
    // A new GameTextSet starts with the word "English" in this field. Without the clear, a set
    // lacking its English string would pass the check at the end.
    set.English.clear();
    for (const auto& [key, text] : value.items()) {
        const std::string at = field + "." + JsonReader::Printable(key);
        const int language = LanguageOf(key);
        if (language < 0) return Refuse(origin, at, "not a language");
        if (!text.is_string()) return Refuse(origin, at, "expected a string, got " + JsonReader::TypeName(text));
        const auto& s = text.get_ref<const std::string&>();
        // The limit counts bytes, not characters: at three bytes for a Korean syllable, 4096 bytes
        // hold 1365 of them.
        if (s.size() > GameTextCatalog::MAX_TEXT_BYTES)
            return Refuse(origin, at, "longer than " + std::to_string(GameTextCatalog::MAX_TEXT_BYTES) + " bytes");
        if (HasControl(s, true)) return Refuse(origin, at, "control characters");
        *set.Field(static_cast<GameLanguage>(language)) = s;
    }
    if (set.English.empty())
        return Refuse(origin, field + ".English", "missing or empty (every language falls back to it)");
    return Result<void>::Ok();
}

// Works like ReadTextSet but demands no particular language, so an empty object is accepted and
// leaves all fields unset.
Result<void> ReadFontSet(const json& value, const std::string& field, std::string_view origin, GameFontData& set) {
    if (!value.is_object()) return Refuse(origin, field, "expected an object, got " + JsonReader::TypeName(value));
    for (const auto& [key, font] : value.items()) {
        const std::string at = field + "." + JsonReader::Printable(key);
        const int language = LanguageOf(key);
        if (language < 0) return Refuse(origin, at, "not a language");
        if (!font.is_string()) return Refuse(origin, at, "expected a font name, got " + JsonReader::TypeName(font));
        const auto& name = font.get_ref<const std::string&>();
        if (name.empty() || name.size() > GameTextCatalog::MAX_FONT_NAME_BYTES)
            return Refuse(origin, at,
                          "a font name is 1 to " + std::to_string(GameTextCatalog::MAX_FONT_NAME_BYTES) + " bytes");
        // The name goes into inline markup between double quotes.
        if (HasControl(name, false) || name.find_first_of("\"<>") != std::string::npos)
            return Refuse(origin, at, "a font name has no quotes, angle brackets or control characters");
        *set.Field(static_cast<GameLanguage>(language)) = std::make_shared<FontAsset>(name);
    }
    return Result<void>::Ok();
}

} // namespace

// Both sections are optional, and an empty object succeeds without adding anything.
Result<void> GameTextCatalog::LoadJson(const json& root, std::string_view origin) {
    if (!root.is_object()) return Refuse(origin, "(file)", "expected an object, got " + JsonReader::TypeName(root));
    Pending pending;
    for (const auto& [section, sets] : root.items()) {
        const bool texts = section == "textSets";
        if (!texts && section != "fontSets") return Refuse(origin, JsonReader::Printable(section), "unknown section");
        if (!sets.is_object()) return Refuse(origin, section, "expected an object, got " + JsonReader::TypeName(sets));
        for (const auto& [name, value] : sets.items()) {
            const std::string field = section + "." + JsonReader::Printable(name);
            // The 64 in the message is typed out, so a change to MAX_NAME_LENGTH has to be
            // repeated here.
            if (!ValidName(name)) return Refuse(origin, field, "a name is 1 to 64 letters, digits, '_', '.' or '-'");
            // Each section is checked against its own table, so a text set and a font set may
            // share a name.
            const bool taken = texts ? _textSets.count(name) > 0 : _fontSets.count(name) > 0;
            if (taken) return Refuse(origin, field, "the name is already taken");
            if (texts) {
                pending.texts.emplace_back(name, GameTextSet{});
                // The reference to the new last element is used only during this call, so later
                // growth of the list cannot leave it dangling.
                if (auto read = ReadTextSet(value, field, origin, pending.texts.back().second); !read) return read;
            } else {
                pending.fonts.emplace_back(name, GameFontData{});
                if (auto read = ReadFontSet(value, field, origin, pending.fonts.back().second); !read) return read;
            }
        }
    }
    // Nothing below can be refused: the names were checked against the tables above, so each
    // emplace inserts.
    for (auto& [name, set] : pending.texts) _textSets.emplace(name, std::make_shared<GameTextSet>(std::move(set)));
    for (auto& [name, set] : pending.fonts) _fontSets.emplace(name, std::make_shared<GameFontData>(std::move(set)));
    return Result<void>::Ok();
}

Result<void> GameTextCatalog::LoadFile(const std::string& path) {
    // Messages carry the file name without its folder.
    const std::string origin = fs::path(path).filename().string();
    auto root = JsonReader::ReadFile(path, JsonReader::Limits{MAX_FILE_BYTES, 8});
    if (!root) return Refuse(origin, "(file)", root.Error());
    return LoadJson(root.Value(), origin);
}

std::vector<std::string> GameTextCatalog::LoadFolder(const std::string& folder) {
    std::vector<std::string> errors;
    std::error_code ec;
    // The error_code overloads report a failure through ec instead of throwing, so an unreadable
    // path ends in the same message as a missing one.
    if (!fs::is_directory(folder, ec)) return {"[GameTextCatalog] No text folder at " + JsonReader::Printable(folder)};
    std::vector<fs::path> files;
    // Stops at the end, at the first read error or once MAX_FILES files are collected. Files found
    // before an error are still loaded below.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end && files.size() < MAX_FILES; it.increment(ec)) {
        const fs::path& p = it->path();
        // Kept apart from ec, so that failing to query one entry skips that entry without ending
        // the loop.
        std::error_code typeError;
        // Only regular files are opened: a FIFO would block.
        if (p.extension() == ".json" && fs::is_regular_file(p, typeError)) files.push_back(p);
    }
    if (ec)
        errors.push_back("[GameTextCatalog] Cannot read the text folder " + JsonReader::Printable(folder) + ": " +
                         ec.message());
    // Directory order is unspecified, and order decides who keeps a name: if a.json and b.json
    // both define "PlayButton", a.json loads first and b.json is refused whole.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    for (const fs::path& file : files)
        if (auto loaded = LoadFile(file.string()); !loaded) errors.push_back(loaded.Error());
    return errors;
}

std::shared_ptr<GameTextSet> GameTextCatalog::TextSet(std::string_view name) const {
    // The map's std::less<> lets find compare a string_view directly, without building a
    // std::string.
    auto it = _textSets.find(name);
    return it == _textSets.end() ? nullptr : it->second;
}

std::shared_ptr<GameFontData> GameTextCatalog::FontData(std::string_view name) const {
    auto it = _fontSets.find(name);
    return it == _fontSets.end() ? nullptr : it->second;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> GameTextCatalog::TextSetNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _textSets) names.push_back(entry.first);
    return names;
}

std::vector<std::string> GameTextCatalog::FontDataNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _fontSets) names.push_back(entry.first);
    return names;
}

GameTextComponent* GameTextCatalog::Localise(engine::Text& text, std::string_view textSet, std::string_view fontSet,
                                             bool upperCase, std::string formatString) const {
    std::shared_ptr<GameTextSet> texts = TextSet(textSet);
    std::shared_ptr<GameFontData> fonts = fontSet.empty() ? nullptr : FontData(fontSet);
    // Opens with the quote that closes the set name in both messages below.
    const std::string where = "' for '" + text.gameObject().name + "'.";
    // Both lookups are settled before AddComponent, so a missing set leaves the object without a
    // half-filled component.
    if (!texts) {
        engine::Log::Error("[GameTextCatalog] There is no text set '" + JsonReader::Printable(textSet) + where);
        return nullptr;
    }
    if (!fontSet.empty() && !fonts) {
        engine::Log::Error("[GameTextCatalog] There is no font set '" + JsonReader::Printable(fontSet) + where);
        return nullptr;
    }
    auto* component = text.gameObject().AddComponent<GameTextComponent>();
    // The component's OnCreate reads none of these fields, but SetText throws without a text set,
    // so they have to be filled before its first frame.
    component->gameTextSet = std::move(texts);
    component->gameFontData = std::move(fonts);
    component->upperCase = upperCase;
    component->formatString = std::move(formatString);
    return component;
}

} // namespace Frameworks::GameTexts
