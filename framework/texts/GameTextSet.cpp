#include "framework/texts/GameTextSet.h"
#include "framework/texts/GameTextUtils.h"

namespace Frameworks::GameTexts {

const std::string* GameTextSet::Field(GameLanguage language) const {
    return const_cast<GameTextSet*>(this)->Field(language);
}

std::string* GameTextSet::Field(GameLanguage language) {
    switch (language) {
    case GameLanguage::English: return &English;
    case GameLanguage::Korean: return &Korean;
    case GameLanguage::ChineseSimplified: return &ChineseSimplified;
    case GameLanguage::ChineseTraditional: return &ChineseTraditional;
    case GameLanguage::Japanese: return &Japanese;
    case GameLanguage::French: return &French;
    case GameLanguage::German: return &German;
    case GameLanguage::Spanish: return &Spanish;
    case GameLanguage::Portugues: return &Portugues;
    case GameLanguage::Italian: return &Italian;
    case GameLanguage::Russian: return &Russian;
    case GameLanguage::Arabic: return &Arabic;
    }
    return nullptr;
}

const std::string& GameTextSet::GetTextByLanguage(GameLanguage language) const {
    const std::string* text = Field(language);
    return text && !text->empty() ? *text : English;
}

const std::string& GameTextSet::Text() const { return GetTextByLanguage(GameTextUtils::CurrentLanguage()); }

} // namespace Frameworks::GameTexts
