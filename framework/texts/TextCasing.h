#pragma once
#include <string>
#include <string_view>

namespace Frameworks::GameTexts {

// Upper-casing of UTF-8 text by a locale's rules, for the scripts the game's
// languages use: ASCII, Latin-1, Latin Extended-A, Latin Extended Additional,
// Greek, Cyrillic and full-width Latin. Letters without a case (CJK, Arabic)
// and bytes that are not valid UTF-8 are kept as they are.
class TextCasing {
public:
    TextCasing() = delete;

    // `locale` is a tag such as "tr_TR.UTF-8": Turkish and Azerbaijani turn
    // 'i' into the dotted capital; every locale turns German sharp s into "SS".
    static std::string ToUpper(std::string_view utf8, std::string_view locale);
    // ToUpper by the device's locale (the system language of the device information).
    static std::string ToUpperForDevice(std::string_view utf8);
    // The upper-case code point of c in one code point; c itself when it has none.
    static char32_t UpperOf(char32_t c, bool dottedCapitalI);
};

} // namespace Frameworks::GameTexts
