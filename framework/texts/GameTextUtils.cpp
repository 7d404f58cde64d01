#include "framework/texts/GameTextUtils.h"
#include <algorithm>
#include <cctype>
#include <string>
#include "engine/platform/PlatformServices.h"
#include "framework/core/GameControllerBase.h"

namespace Frameworks::GameTexts {

GameLanguage GameTextUtils::NextOf(GameLanguage current) {
    const int v = static_cast<int>(current);
    if (v < 0 || v > 10) return GameLanguage::English;
    return static_cast<GameLanguage>(v + 1);
}

GameLanguage GameTextUtils::GetNextLanguage() {
    auto& controller = Components::Games::GameControllerBase::Instance;
    return NextOf(controller ? controller->language() : GameLanguage::English);
}

GameLanguage GameTextUtils::FromLocale(std::string_view locale) {
    std::string tag(locale.substr(0, locale.find_first_of(".@")));
    std::string lower = tag;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::replace(lower.begin(), lower.end(), '-', '_');
    const std::string lang = lower.substr(0, lower.find('_'));
    if (lang == "zh") {
        if (lower.find("hant") != std::string::npos || lower == "zh_tw" || lower == "zh_hk" || lower == "zh_mo")
            return GameLanguage::ChineseTraditional;
        if (lower.find("hans") != std::string::npos || lower == "zh_cn" || lower == "zh_sg")
            return GameLanguage::ChineseSimplified;
        return GameLanguage::English;
    }
    static const std::pair<const char*, GameLanguage> table[] = {
        {"ko", GameLanguage::Korean}, {"ja", GameLanguage::Japanese},  {"fr", GameLanguage::French},
        {"de", GameLanguage::German}, {"es", GameLanguage::Spanish},   {"pt", GameLanguage::Portugues},
        {"it", GameLanguage::Italian}, {"ru", GameLanguage::Russian},  {"ar", GameLanguage::Arabic},
    };
    for (const auto& [code, language] : table)
        if (lang == code) return language;
    return GameLanguage::English;
}

GameLanguage GameTextUtils::GetSystemLanguage() { return FromLocale(engine::PlatformServices::deviceInfo().SystemLanguage()); }

} // namespace Frameworks::GameTexts
