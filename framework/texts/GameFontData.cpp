/*
 * Maps a language to its font through LanguageField, which yields a pointer to the matching
 * member. The current language comes from GameTextUtils on each call.
 */
#include "framework/texts/GameFontData.h"
#include "framework/texts/GameTextUtils.h"
#include "framework/texts/LanguageField.h"

namespace Frameworks::GameTexts {

std::shared_ptr<FontAsset>* GameFontData::Field(GameLanguage language) { return LanguageField(*this, language); }

std::shared_ptr<FontAsset> GameFontData::GetFontAssetByLanguage(GameLanguage language) const {
    const std::shared_ptr<FontAsset>* font = LanguageField(*this, language);
    // An unset field and a value outside the languages both end as null here.
    return font ? *font : nullptr;
}

std::shared_ptr<FontAsset> GameFontData::GetFont() const {
    return GetFontAssetByLanguage(GameTextUtils::CurrentLanguage());
}

std::string GameFontData::GetFontName() const {
    std::shared_ptr<FontAsset> font = GetFont();
    return font ? font->name : std::string();
}

} // namespace Frameworks::GameTexts
