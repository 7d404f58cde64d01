/*
 * Collapses white space in UTF-8 text, looks for image words and reads dates. ToDateTime trims its
 * text, tries ReadIso and then ReadLocale with two formats, and takes the first success. Both
 * readers pass their fields to ToTimePoint, which refuses impossible dates and times and counts
 * the rest as UTC. An empty optional carries a failed reading back to ToDateTime.
 */
#include "framework/utils/StringUtils.h"
#include <ctime>
#include <iomanip>
#include <locale>
#include <optional>
#include <sstream>

namespace Frameworks::Utils {

namespace {

using Clock = std::chrono::system_clock;

bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Byte length of the white-space character starting at s[i], or 0 when there is none.
std::size_t WhiteSpaceLength(std::string_view s, std::size_t i) {
    // Positions past the end read as 0, so a multi-byte character cut off by the end of the text
    // matches none of the patterns below.
    auto byte = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    unsigned char b0 = byte(0);
    if (IsAsciiSpace(b0)) return 1;
    if (b0 == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2; // U+0085, U+00A0
    if (b0 == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) return 3; // U+1680
    if (b0 == 0xE2 && byte(1) == 0x80) {
        unsigned char b2 = byte(2);
        if ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)
            return 3; // U+2000-200A, 2028, 2029, 202F
    }
    if (b0 == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) return 3; // U+205F
    if (b0 == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) return 3; // U+3000
    return 0;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsAsciiSpace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && IsAsciiSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A cursor over the text that reads fixed-width numbers and single characters.
struct Reader {
    std::string_view s;
    std::size_t i = 0;

    bool AtEnd() const { return i == s.size(); }
    bool Peek(char c) const { return i < s.size() && s[i] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++i;
        return true;
    }
    // Reads exactly count digits or leaves the cursor where it was, because i moves only after all
    // of them have passed. On "2024-05", Digits(4) gives 2024 and leaves i at 4.
    std::optional<int> Digits(std::size_t count) {
        if (s.size() - i < count) return std::nullopt;
        int v = 0;
        for (std::size_t k = 0; k < count; ++k) {
            char c = s[i + k];
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        i += count;
        return v;
    }
};

std::optional<Clock::time_point> ToTimePoint(int year, int month, int day, int hour, int minute, int second) {
    std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
    // ok() refuses dates such as 30 February, so the sum below starts from a real day. A leap
    // second written as 60 is refused too.
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
        std::chrono::seconds{second};
}

std::optional<Clock::time_point> ReadIso(std::string_view text) {
    Reader r{text};
    auto year = r.Digits(4);
    if (!year || !r.Take('-')) return std::nullopt;
    auto month = r.Digits(2);
    if (!month || !r.Take('-')) return std::nullopt;
    auto day = r.Digits(2);
    if (!day) return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    Clock::duration fraction{};
    std::chrono::minutes offset{};
    // Without "T" or a space the time stays at midnight, and the end check below refuses whatever
    // follows the date.
    if (r.Take('T') || r.Take(' ')) {
        auto h = r.Digits(2);
        if (!h || !r.Take(':')) return std::nullopt;
        auto m = r.Digits(2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (r.Take(':')) {
            auto sec = r.Digits(2);
            if (!sec) return std::nullopt;
            second = *sec;
            if (r.Take('.')) {
                std::chrono::nanoseconds nanos{};
                // The first digit is worth 100000000 ns and each later one a tenth of that before
                // it: ".25" adds 200000000 and 50000000. After nine digits scale is 0, so further
                // digits are consumed without effect.
                long long scale = 100000000;
                std::size_t digits = 0;
                while (auto d = r.Digits(1)) {
                    nanos += std::chrono::nanoseconds{*d * scale};
                    scale /= 10;
                    ++digits;
                }
                if (digits == 0) return std::nullopt;
                // The clock may tick more coarsely than nanoseconds; the cast drops what it cannot
                // hold.
                fraction = std::chrono::duration_cast<Clock::duration>(nanos);
            }
        }
        // Peek leaves the sign in place so that the next line can still tell which one it is; the
        // cursor is then moved past it by hand. "Z" leaves the offset at 0.
        if (!r.Take('Z') && (r.Peek('+') || r.Peek('-'))) {
            int sign = r.Peek('-') ? -1 : 1;
            ++r.i;
            auto oh = r.Digits(2);
            // The result is ignored because the colon is optional: "+0200" and "+02:00" read
            // alike.
            r.Take(':');
            auto om = r.Digits(2);
            if (!oh || !om || *oh > 23 || *om > 59) return std::nullopt;
            offset = std::chrono::minutes{sign * (*oh * 60 + *om)};
        }
    }
    if (!r.AtEnd()) return std::nullopt;
    auto local = ToTimePoint(*year, *month, *day, hour, minute, second);
    if (!local) return std::nullopt;
    // The offset is subtracted because local time runs ahead of UTC by it: 12:00+02:00 is 10:00
    // UTC.
    return *local + fraction - offset;
}

std::optional<Clock::time_point> ReadLocale(std::string_view text, const char* format) {
    std::istringstream in{std::string(text)};
    in.imbue(std::locale());
    std::tm tm{};
    // Days of the month start at 1, so the 0 from tm{} would make ToTimePoint refuse a format that
    // sets no day.
    tm.tm_mday = 1;
    in >> std::get_time(&tm, format);
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    // Text left over after the date refuses the whole reading. Only eof is tested, since skipping
    // white space on a stream already at its end may set the fail bit.
    if (!in.eof()) return std::nullopt;
    // std::tm counts years from 1900 and months from 0.
    return ToTimePoint(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

} // namespace

std::string StringUtils::ReduceWhiteSpace(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t n = WhiteSpaceLength(s, i);
        // Copying byte by byte cannot produce a false match later, because the lead bytes that
        // WhiteSpaceLength looks for do not occur inside a valid UTF-8 character.
        if (n == 0) {
            out += s[i++];
            continue;
        }
        // A run may mix characters of different byte lengths, so each step jumps by the length
        // just found. Runs at the start or end of the text also leave one space.
        while (n != 0) {
            i += n;
            n = WhiteSpaceLength(s, i);
        }
        out += ' ';
    }
    return out;
}

// Mixed case such as "Jpg" is not found, and neither is "jpeg".
bool StringUtils::IsImage(std::string_view s) {
    for (std::string_view word : {"jpg", "png", "JPG", "PNG"})
        if (s.find(word) != std::string_view::npos) return true;
    return false;
}

Clock::time_point StringUtils::ToDateTime(std::string_view s) {
    std::string_view text = Trim(s);
    if (!text.empty()) {
        if (auto t = ReadIso(text)) return *t;
        for (const char* format : {"%x %X", "%x"})
            if (auto t = ReadLocale(text, format)) return *t;
    }
    // The fallback looks like any other result, so a caller cannot tell it from a date that was
    // read.
    return Clock::now();
}

} // namespace Frameworks::Utils
