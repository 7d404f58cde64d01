#pragma once
#include <string>
#include "framework/texts/GameLanguage.h"

namespace Frameworks::GameTexts {

// One text in every language (a data asset shared by the components that show it).
// An empty string falls back to English.
class GameTextSet {
public:
    std::string English = "English";
    std::string Korean;
    std::string ChineseSimplified;
    std::string ChineseTraditional;
    std::string Japanese;
    std::string French;
    std::string German;
    std::string Spanish;
    std::string Portugues;
    std::string Italian;
    std::string Russian;
    std::string Arabic;

    // The language's string, English when that is empty; a value outside the languages reads as empty,
    // so it gives English too. Valid while the set lives and is not changed.
    const std::string& GetTextByLanguage(GameLanguage language) const;
    // GetTextByLanguage of the controller's current language.
    const std::string& Text() const;
    // The field of the language, or null for a value outside the languages.
    std::string* Field(GameLanguage language);
    const std::string* Field(GameLanguage language) const;
};

} // namespace Frameworks::GameTexts
