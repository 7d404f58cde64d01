/*
 * Reads decimal numbers in two passes: a scan fixes how many characters belong to the number, then
 * the C library converts exactly those under the "C" locale. Read accepts the text only when that
 * length covers all of it, while ReadPrefix lets other text follow. The caller's value is written
 * only on success.
 */
#include "engine/core/DecimalText.h"
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace engine {

namespace {

// The "C" locale, whatever the process's own is.
locale_t CLocale() {
    // Made once, on first use, and kept for the life of the process.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the longest decimal number at the start of text, by the grammar above (0 when none).
std::size_t ScanNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    // The longer word comes first, or "infinity" would match as "inf" and leave "inity" behind.
    for (std::string_view word : {"infinity", "inf", "nan"}) {
        if (s.size() - i < word.size()) continue;
        bool same = true;
        // Setting bit 0x20 makes an ASCII capital small, so "INF" matches too.
        for (std::size_t k = 0; k < word.size() && same; ++k) same = (s[i + k] | 0x20) == word[k];
        if (same) return i + word.size();
    }
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    bool digits = i > start;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        digits = digits || i > fraction;
    }
    // "5." and ".5" pass, a lone "-" or "." does not.
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        const std::size_t exponent = e;
        while (e < s.size() && IsDigit(s[e])) ++e;
        // An 'e' without digits stays outside the number: "2em" takes 1 character, "2e3m" takes 3.
        if (e > exponent) i = e;
    }
    return i;
}

template <class T, class Converter>
std::size_t Convert(std::string_view text, T& value, Converter convert) {
    const std::size_t length = ScanNumber(text);
    if (length == 0) return 0;
    // The converter needs a terminated string; the scan already fixed the extent.
    const std::string number(text.substr(0, length));
    errno = 0;
    char* end = nullptr;
    const T parsed = convert(number.c_str(), &end, CLocale());
    if (end != number.c_str() + length) return 0;
    // Only overflow fails here: a result too small may set ERANGE as well but is not infinite, and
    // a written "inf" is infinite without ERANGE.
    if (errno == ERANGE && std::isinf(parsed)) return 0;
    value = parsed;
    return length;
}

} // namespace

std::size_t DecimalText::ReadPrefix(std::string_view text, double& value) { return Convert(text, value, strtod_l); }

bool DecimalText::Read(std::string_view text, double& value) {
    double parsed = 0;
    if (text.empty() || Convert(text, parsed, strtod_l) != text.size()) return false;
    value = parsed;
    return true;
}

bool DecimalText::Read(std::string_view text, float& value) {
    float parsed = 0;
    if (text.empty() || Convert(text, parsed, strtof_l) != text.size()) return false;
    value = parsed;
    return true;
}

} // namespace engine
