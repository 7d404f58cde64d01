/*
 * Converts colours to and from hexadecimal text, two digits a byte. Reading first puts a '#' in
 * front of text that has none, so that red, green and blue start at positions 1, 3 and 5, and then
 * decodes each pair with ByteAt. HexDigit reports a bad character as -1, which ByteAt turns into
 * an exception.
 */
#include "framework/utils/ColorUtils.h"
#include <cstdint>
#include <stdexcept>

namespace Frameworks::Utils {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string WithHash(std::string_view hex) {
    std::string text(hex);
    if (text.find('#') == std::string::npos) text.insert(text.begin(), '#');
    return text;
}

// The byte written at text[at], text[at + 1].
std::uint8_t ByteAt(const std::string& text, std::size_t at) {
    int high = at + 1 < text.size() ? HexDigit(text[at]) : -1;
    int low = at + 1 < text.size() ? HexDigit(text[at + 1]) : -1;
    if (high < 0 || low < 0) throw std::invalid_argument("[ColorUtils] Not a hexadecimal colour: \"" + text + "\"");
    // For "7F" this is 7 * 16 + 15 = 127.
    return static_cast<std::uint8_t>(high * 16 + low);
}

void AppendByte(std::string& out, std::uint8_t value) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    // 0xA5 gives 'A' from its high four bits, then '5' from its low four.
    out += DIGITS[value >> 4];
    out += DIGITS[value & 0x0F];
}

} // namespace

std::string ColorUtils::ToHexString(engine::Color32 color) {
    std::string out = "#";
    // Room for the '#' and four bytes of two digits.
    out.reserve(9);
    AppendByte(out, color.r);
    AppendByte(out, color.g);
    AppendByte(out, color.b);
    AppendByte(out, color.a);
    return out;
}

std::string ColorUtils::ToHexString(engine::Color color) {
    // NaN would make the byte conversion undefined; it is written as 0.
    auto finite = [](float v) { return v == v ? v : 0.0f; };
    return ToHexString(
        engine::Color32::FromColor({finite(color.r), finite(color.g), finite(color.b), finite(color.a)}));
}

engine::Color ColorUtils::ToColor(std::string_view hex) {
    std::string text = WithHash(hex);
    return {ByteAt(text, 1) / 255.0f, ByteAt(text, 3) / 255.0f, ByteAt(text, 5) / 255.0f, 1.0f};
}

engine::Color32 ColorUtils::ToColor32(std::string_view hex) {
    std::string text = WithHash(hex);
    // The size includes the '#': "#11223380" has 9 characters and gives alpha 0x80, while
    // "#112233" has 7 and gets 0xFF.
    std::uint8_t alpha = text.size() > 7 ? ByteAt(text, 7) : 0xFF;
    return {ByteAt(text, 1), ByteAt(text, 3), ByteAt(text, 5), alpha};
}

} // namespace Frameworks::Utils
