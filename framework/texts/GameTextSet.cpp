/*
 * Picks a text's string for a language through LanguageField, with both Field overloads sharing
 * that lookup.
 */
#include "framework/texts/GameTextSet.h"
#include "framework/texts/GameTextUtils.h"
#include "framework/texts/LanguageField.h"

namespace Frameworks::GameTexts {

const std::string* GameTextSet::Field(GameLanguage language) const { return LanguageField(*this, language); }

std::string* GameTextSet::Field(GameLanguage language) { return LanguageField(*this, language); }

const std::string& GameTextSet::GetTextByLanguage(GameLanguage language) const {
    const std::string* text = Field(language);
    // Returns a reference to one of the set's own members in either case, so nothing is copied and
    // no temporary can dangle.
    return text && !text->empty() ? *text : English;
}

const std::string& GameTextSet::Text() const { return GetTextByLanguage(GameTextUtils::CurrentLanguage()); }

} // namespace Frameworks::GameTexts
