/*
 * Converts between languages, their names and system locale strings, and reads the current
 * language from the game controller. FromLocale splits a locale into lowercase parts, sends
 * Chinese to its own rules because script or region matters there, and looks other languages up in
 * a table. Whatever is not recognised becomes English.
 */
#include "framework/texts/GameTextUtils.h"
#include <string>
#include <vector>
#include "engine/platform/PlatformServices.h"
#include "framework/core/GameControllerBase.h"

namespace Frameworks::GameTexts {

namespace {

struct Code {
    // Must be lowercase, since it is compared with parts that Subtags has lowered.
    const char* code;
    GameLanguage language;
};

// Two-letter and three-letter codes and the English names some systems give as the locale.
constexpr Code CODES[] = {
    {"ko", GameLanguage::Korean},       {"kor", GameLanguage::Korean},
    {"korean", GameLanguage::Korean},   {"ja", GameLanguage::Japanese},
    {"jpn", GameLanguage::Japanese},    {"japanese", GameLanguage::Japanese},
    {"fr", GameLanguage::French},       {"fra", GameLanguage::French},
    {"fre", GameLanguage::French},      {"french", GameLanguage::French},
    {"de", GameLanguage::German},       {"deu", GameLanguage::German},
    {"ger", GameLanguage::German},      {"german", GameLanguage::German},
    {"es", GameLanguage::Spanish},      {"spa", GameLanguage::Spanish},
    {"spanish", GameLanguage::Spanish}, {"pt", GameLanguage::Portugues},
    {"por", GameLanguage::Portugues},   {"portuguese", GameLanguage::Portugues},
    {"it", GameLanguage::Italian},      {"ita", GameLanguage::Italian},
    {"italian", GameLanguage::Italian}, {"ru", GameLanguage::Russian},
    {"rus", GameLanguage::Russian},     {"russian", GameLanguage::Russian},
    {"ar", GameLanguage::Arabic},       {"ara", GameLanguage::Arabic},
    {"arabic", GameLanguage::Arabic},
};

// Indexed by the enum's number, so the order must follow GameLanguage. The catalog matches JSON
// language keys against these names, so renaming one makes files with the old key refused.
constexpr const char* NAMES[] = {"English", "Korean", "ChineseSimplified", "ChineseTraditional", "Japanese",
                                 "French",  "German", "Spanish",           "Portugues",          "Italian",
                                 "Russian", "Arabic"};

// Drops an encoding or modifier, then splits at '_' and '-': "ko_KR.UTF-8" gives "ko" and "kr".
// Spaces do not split, which keeps "hong kong sar" in one part.
std::vector<std::string> Subtags(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Starts with one empty part, so front() is valid even for an empty locale.
    std::vector<std::string> parts(1);
    for (char c : locale) {
        if (c == '_' || c == '-') {
            parts.emplace_back();
            continue;
        }
        // Lowers ASCII letters only, independent of the process locale.
        parts.back() += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return parts;
}

// Part 0 is the language itself, so both loops start at 1. The script loop runs to its end first:
// "zh-Hant-CN" is Traditional despite "cn". A bare "zh" settles neither and gives English.
GameLanguage Chinese(const std::vector<std::string>& parts) {
    // A script decides; otherwise the region, where it implies a script.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hans") return GameLanguage::ChineseSimplified;
        if (parts[i] == "hant") return GameLanguage::ChineseTraditional;
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "cn" || p == "sg" || p == "china" || p == "singapore" || p == "prc")
            return GameLanguage::ChineseSimplified;
        if (p == "tw" || p == "hk" || p == "mo" || p == "taiwan" || p == "hong kong sar" || p == "macao sar")
            return GameLanguage::ChineseTraditional;
    }
    return GameLanguage::English;
}

} // namespace

GameLanguage GameTextUtils::NextOf(GameLanguage current) {
    const int v = static_cast<int>(current);
    // Korean (1) leads to 2 and Russian (10) to 11, while Arabic (11) wraps to English. A new
    // language at the end needs this limit raised.
    if (v < 0 || v > 10) return GameLanguage::English;
    return static_cast<GameLanguage>(v + 1);
}

GameLanguage GameTextUtils::GetNextLanguage() { return NextOf(CurrentLanguage()); }

GameLanguage GameTextUtils::CurrentLanguage() {
    auto* controller = Components::Games::GameControllerBase::Instance.Get();
    // Without a controller, texts and fonts still resolve, in English.
    return controller ? controller->language() : GameLanguage::English;
}

GameLanguage GameTextUtils::FromLocale(std::string_view locale) {
    const std::vector<std::string> parts = Subtags(locale);
    const std::string& language = parts.front();
    if (language == "zh" || language == "zho" || language == "chi" || language == "chinese") return Chinese(parts);
    // Here the script is part of the language name: "Chinese (Simplified)_China.936" is cut at the
    // dot and leaves "chinese (simplified)" as its first part.
    if (language == "chinese (simplified)") return GameLanguage::ChineseSimplified;
    if (language == "chinese (traditional)") return GameLanguage::ChineseTraditional;
    for (const Code& code : CODES)
        if (language == code.code) return code.language;
    // English has no entry in the table, so "en_US" arrives here as well.
    return GameLanguage::English;
}

GameLanguage GameTextUtils::GetSystemLanguage() {
    return FromLocale(engine::PlatformServices::deviceInfo().SystemLanguage());
}

std::string GameTextUtils::Name(GameLanguage language) {
    const int v = static_cast<int>(language);
    // A number outside the table is returned as digits, so 12 gives "12".
    return v >= 0 && v < static_cast<int>(std::size(NAMES)) ? NAMES[v] : std::to_string(v);
}

} // namespace Frameworks::GameTexts
