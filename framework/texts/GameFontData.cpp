#include "framework/texts/GameFontData.h"
#include "framework/texts/GameTextUtils.h"

namespace Frameworks::GameTexts {

std::shared_ptr<FontAsset>* GameFontData::Field(GameLanguage language) {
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

std::shared_ptr<FontAsset> GameFontData::GetFontAssetByLanguage(GameLanguage language) const {
    const std::shared_ptr<FontAsset>* font = const_cast<GameFontData*>(this)->Field(language);
    return font ? *font : nullptr;
}

std::shared_ptr<FontAsset> GameFontData::GetFont() const { return GetFontAssetByLanguage(GameTextUtils::CurrentLanguage()); }

std::string GameFontData::GetFontName() const {
    std::shared_ptr<FontAsset> font = GetFont();
    return font ? font->name : std::string();
}

} // namespace Frameworks::GameTexts
