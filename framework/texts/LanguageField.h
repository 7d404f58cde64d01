#pragma once
#include "framework/texts/GameLanguage.h"

namespace Frameworks::GameTexts {

// The member of a per-language record (one field per language, named as in GameLanguage) that holds the
// language's value, or null for a value outside the languages. A const record gives a pointer to const.
template <class Record>
auto LanguageField(Record& record, GameLanguage language) -> decltype(&record.English) {
    switch (language) {
    case GameLanguage::English: return &record.English;
    case GameLanguage::Korean: return &record.Korean;
    case GameLanguage::ChineseSimplified: return &record.ChineseSimplified;
    case GameLanguage::ChineseTraditional: return &record.ChineseTraditional;
    case GameLanguage::Japanese: return &record.Japanese;
    case GameLanguage::French: return &record.French;
    case GameLanguage::German: return &record.German;
    case GameLanguage::Spanish: return &record.Spanish;
    case GameLanguage::Portugues: return &record.Portugues;
    case GameLanguage::Italian: return &record.Italian;
    case GameLanguage::Russian: return &record.Russian;
    case GameLanguage::Arabic: return &record.Arabic;
    }
    return nullptr;
}

} // namespace Frameworks::GameTexts
