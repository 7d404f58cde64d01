/*
 * Upper-cases UTF-8 text one code point at a time: ToUpper decodes a sequence, maps it with
 * UpperOf, which picks the Latin, Greek or Cyrillic rules by range, and encodes the result if it
 * changed. Bytes that do not decode are copied through one by one, so broken input is never
 * rejected. The locale is examined once per call and affects only the small letter i. Nothing is
 * kept between calls.
 */
#include "framework/texts/TextCasing.h"
#include <cstdint>
#include "engine/platform/PlatformServices.h"

namespace Frameworks::GameTexts {

namespace {

constexpr char32_t CAPITAL_I_WITH_DOT = 0x0130;

// Decodes one well-formed UTF-8 sequence at text[at]; 0 bytes when there is none there.
std::size_t Decode(std::string_view text, std::size_t at, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(at);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    // Continuation bytes (80 to BF), C0, C1 and F5 upwards cannot start a well-formed sequence, so
    // they give length 0.
    std::size_t length = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 && b0 <= 0xEF ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    // Keeps the payload bits of the lead byte. For E2 82 AC the length is 3 and the mask 0x0F, so
    // c starts as 2 and ends as 0x20AC.
    char32_t c = b0 & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    out = c;
    return length;
}

// Does not check c: it must be a real character, as those from Decode and UpperOf are.
void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// In a range of (capital, small) pairs the capital comes first; the small letters have parity `smallParity`.
char32_t Paired(char32_t c, char32_t smallParity) { return (c & 1) == smallParity ? c - 1 : c; }

char32_t LatinUpper(char32_t c) {
    // 0xF7 is the division sign in the middle of the letters; subtracting 0x20 would turn it into
    // the multiplication sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0xB5) return 0x39C; // the micro sign's capital is Greek capital mu
    if (c == 0x131) return 'I'; // dotless i
    if (c == 0x17F) return 'S'; // long s
    // Capitals are even here, so 0x101 becomes 0x100 and 0x100 stays. The gaps between the ranges
    // hold letters that break the pairing, such as 0x138 and 0x178.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return Paired(c, 1);
    // Here the capitals are odd: 0x13A becomes 0x139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return Paired(c, 0);
    if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) return Paired(c, 1);
    return c;
}

char32_t GreekUpper(char32_t c) {
    if (c == 0x3C2) return 0x3A3; // final sigma
    if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB)) return c - 0x20;
    // The accented letters lie at uneven distances from their capitals: 0x3AD goes to 0x388, but
    // 0x3CD to 0x38E.
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x3D8 && c <= 0x3EF) return Paired(c, 1);
    return c;
}

char32_t CyrillicUpper(char32_t c) {
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) return Paired(c, 1);
    // The parity turns round in this run because 0x4C0 stands before it without its small letter,
    // 0x4CF, which comes after it.
    if (c >= 0x4C1 && c <= 0x4CE) return Paired(c, 0);
    if (c == 0x4CF) return 0x4C0;
    return c;
}

// Compares only the language part, without regard to ASCII case: "tr_TR.UTF-8" is cut to "tr" and
// "Turkish_Turkey.1254" to "turkish".
bool IsDottedILocale(std::string_view locale) {
    std::string language;
    for (char ch : locale) {
        if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
        language += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }
    return language == "tr" || language == "az" || language == "tur" || language == "aze" || language == "turkish" ||
        language == "azerbaijani";
}

} // namespace

// The ranges are tested in ascending order and each test relies on the ones before it, so a new
// range must go in at its place.
char32_t TextCasing::UpperOf(char32_t c, bool dottedCapitalI) {
    if (c < 0x80) {
        if (c == 'i' && dottedCapitalI) return CAPITAL_I_WITH_DOT;
        return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    }
    if (c < 0x370 || (c >= 0x1E00 && c <= 0x1EFF)) return LatinUpper(c);
    if (c < 0x400) return GreekUpper(c);
    if (c < 0x530) return CyrillicUpper(c);
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20; // full-width Latin
    return c;
}

std::string TextCasing::ToUpper(std::string_view utf8, std::string_view locale) {
    const bool dotted = IsDottedILocale(locale);
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 8);
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = Decode(utf8, at, c);
        if (length == 0) {
            // Moves on by a single byte, so a valid character right after a broken one is still
            // found and converted.
            out += utf8[at++];
            continue;
        }
        at += length;
        // Sharp s becomes two letters, which UpperOf cannot return, so it is handled before that
        // call.
        if (c == 0xDF) {
            out += "SS";
            continue;
        }
        const char32_t upper = UpperOf(c, dotted);
        if (upper == c)
            out.append(utf8.substr(at - length, length));
        else
            Encode(upper, out);
    }
    return out;
}

std::string TextCasing::ToUpperForDevice(std::string_view utf8) {
    return ToUpper(utf8, engine::PlatformServices::deviceInfo().SystemLanguage());
}

} // namespace Frameworks::GameTexts
