#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Shared checks of the fuzz entry points. A broken property aborts, so libFuzzer
// saves the input and the regression replay fails on it.
namespace fuzz {

// Stops the run with `what` when `ok` is false.
inline void Check(bool ok, std::string_view what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values past U+10FFFF.
inline bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = b < 0x80 ? 1
            : b >= 0xC2 && b <= 0xDF  ? 2
            : b >= 0xE0 && b <= 0xEF  ? 3
            : b >= 0xF0 && b <= 0xF4  ? 4
                                      : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        if (length >= 3) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 > 0x9F) || (b == 0xF0 && b1 < 0x90) ||
                (b == 0xF4 && b1 > 0x8F))
                return false;
        }
        i += length;
    }
    return true;
}

// No control characters (C0 or DEL): a message must not move a terminal's cursor or end a log line early.
inline bool HasNoControls(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

// A failure message is logged as it stands: it must be one printable line.
inline void CheckMessage(const std::string& message, bool utf8) {
    Check(!message.empty(), "a failure carries a message");
    Check(HasNoControls(message), "failure message has control characters: " + message);
    if (utf8) Check(IsUtf8(message), "failure message is not UTF-8");
}

} // namespace fuzz
