#pragma once
#include <memory>
#include <string>
#include "framework/texts/FontAsset.h"
#include "framework/texts/GameLanguage.h"

namespace Frameworks::GameTexts {

// One font per language (a data asset shared by the components that use it). An unset
// field is no font; there is no fallback to another language's font.
class GameFontData {
public:
    std::shared_ptr<FontAsset> English;
    std::shared_ptr<FontAsset> Korean;
    std::shared_ptr<FontAsset> ChineseSimplified;
    std::shared_ptr<FontAsset> ChineseTraditional;
    std::shared_ptr<FontAsset> Japanese;
    std::shared_ptr<FontAsset> French;
    std::shared_ptr<FontAsset> German;
    std::shared_ptr<FontAsset> Spanish;
    std::shared_ptr<FontAsset> Portugues;
    std::shared_ptr<FontAsset> Italian;
    std::shared_ptr<FontAsset> Russian;
    std::shared_ptr<FontAsset> Arabic;

    // The language's font; null when it is unset or the value is outside the languages.
    std::shared_ptr<FontAsset> GetFontAssetByLanguage(GameLanguage language) const;
    // The font of the controller's current language.
    std::shared_ptr<FontAsset> GetFont() const;
    // GetFont's name; empty when there is no font.
    std::string GetFontName() const;
    // The field of the language, or null for a value outside the languages.
    std::shared_ptr<FontAsset>* Field(GameLanguage language);
};

} // namespace Frameworks::GameTexts
