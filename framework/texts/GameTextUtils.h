#pragma once
#include <string>
#include <string_view>
#include "framework/texts/GameLanguage.h"

namespace Frameworks::GameTexts {

// The language choices: the device's language, the next one in the cycle and the current one.
class GameTextUtils {
public:
    GameTextUtils() = delete;

    // The language after the current one, English after Arabic.
    static GameLanguage GetNextLanguage();
    // The language after `current` in enumeration order; English after Arabic and for a value outside 0 to 10.
    static GameLanguage NextOf(GameLanguage current);
    // The device's language (its locale from LC_ALL, LC_MESSAGES or LANG) mapped onto the game's languages;
    // English when it is none of them or unknown.
    static GameLanguage GetSystemLanguage();
    // Maps a locale tag such as "pt_BR.UTF-8", "zh_TW", "zh-Hant-HK" or "Portuguese_Brazil.1252". Chinese needs
    // a script or a region that implies one (CN and SG simplified; TW, HK and MO traditional): bare "zh" is English.
    static GameLanguage FromLocale(std::string_view locale);
    // The controller's language; English while there is no controller.
    static GameLanguage CurrentLanguage();
    // "English", "Korean", ... "Arabic"; the number as text for a value outside the enumeration.
    static std::string Name(GameLanguage language);
};

} // namespace Frameworks::GameTexts
