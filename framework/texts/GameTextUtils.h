#pragma once
#include <string_view>
#include "framework/texts/GameLanguage.h"

namespace Frameworks::GameTexts {

class GameTextUtils {
public:
    // The language after the current one, English after Arabic.
    static GameLanguage GetNextLanguage();
    static GameLanguage NextOf(GameLanguage current);
    // The device's language mapped onto the game's languages (English when unknown).
    static GameLanguage GetSystemLanguage();
    // Maps a locale tag such as "pt_BR.UTF-8", "zh_TW" or "zh-Hant".
    static GameLanguage FromLocale(std::string_view locale);
};

} // namespace Frameworks::GameTexts
