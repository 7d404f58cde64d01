/*
 * Decides after which characters a line may end and writes the answer into the shaped text's own
 * characters. Mark first resets the flags of the whole text, then looks at pairs of neighbours
 * inside each paragraph, using the space and script tests and two sorted punctuation tables. A
 * pair never spans two paragraphs, so a paragraph's last character gets no break point.
 */
#include "engine/ui/text/LineBreaks.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Sorted, so membership is a binary search.
constexpr char32_t NO_BREAK_BEFORE[] = {
    U'!',      U'%',      U')',      U',',      U'.',      U':',      U';',      U'?',      U']',      U'}',
    U'\u00BB', U'\u2019', U'\u201D', U'\u2026', U'\u3001', U'\u3002', U'\u3005', U'\u3009', U'\u300B', U'\u300D',
    U'\u300F', U'\u3011', U'\u3015', U'\u3017', U'\u3019', U'\u301F', U'\u3041', U'\u3043', U'\u3045', U'\u3047',
    U'\u3049', U'\u3063', U'\u3083', U'\u3085', U'\u3087', U'\u308E', U'\u309D', U'\u309E', U'\u30A1', U'\u30A3',
    U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3', U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE', U'\u30F5', U'\u30F6',
    U'\u30FB', U'\u30FC', U'\u30FD', U'\u30FE', U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B',
    U'\uFF1F', U'\uFF3D', U'\uFF5D', U'\uFF60', U'\uFF61', U'\uFF63', U'\uFF64',
};

constexpr char32_t NO_BREAK_AFTER[] = {
    U'$',      U'(',      U'[',      U'{',      U'\u00A3', U'\u00A5', U'\u00AB', U'\u2018',
    U'\u201C', U'\u3008', U'\u300A', U'\u300C', U'\u300E', U'\u3010', U'\u3014', U'\u3016',
    U'\u3018', U'\u301D', U'\uFF04', U'\uFF08', U'\uFF3B', U'\uFF5B', U'\uFF5F', U'\uFF62',
};

// binary_search needs ascending order, so an entry added in the wrong place stops the build
// instead of being missed at run time.
static_assert(std::is_sorted(std::begin(NO_BREAK_BEFORE), std::end(NO_BREAK_BEFORE)));
static_assert(std::is_sorted(std::begin(NO_BREAK_AFTER), std::end(NO_BREAK_AFTER)));

template <std::size_t N>
bool Contains(const char32_t (&sorted)[N], char32_t code) {
    return std::binary_search(std::begin(sorted), std::end(sorted), code);
}

// From U+00C0 up everything but the multiplication and division signs counts, so accented, Greek
// and Cyrillic letters pass without a table.
bool IsLetterOrDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
        (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

} // namespace

// U+00A0 is not listed, so it gives no break between Latin words and is not trimmed from a line's
// end.
bool LineBreaks::IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x205F || c == 0x3000;
}

bool LineBreaks::IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || // radicals
        (c >= 0x3000 && c <= 0x31FF) || // CJK punctuation, kana, bopomofo, Hangul jamo
        (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xAC00 && c <= 0xD7AF) || // Hangul syllables
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

void LineBreaks::Mark(ShapedText& text) {
    auto& chars = text.chars;
    for (auto& ch : chars) {
        ch.space = IsSpace(ch.code);
        ch.breakAfter = false;
    }
    for (const auto& paragraph : text.paragraphs) {
        for (std::uint32_t i = paragraph.start; i + 1 < paragraph.end; ++i) {
            const auto& here = chars[i];
            const auto& next = chars[i + 1];
            // In a row of spaces only the last one gets the break, so the next line does not start
            // with a space.
            if (!next.clusterStart || next.space) continue;
            bool allowed = here.space || here.code == 0x200B;
            // A hyphen needs a letter or digit on both sides: "well-known" can break after it, "
            // -5" cannot. The index test keeps i - 1 inside the paragraph.
            if (!allowed && (here.code == U'-' || here.code == 0x2010) && i > paragraph.start)
                allowed = IsLetterOrDigit(chars[i - 1].code) && IsLetterOrDigit(next.code);
            if (!allowed && (IsIdeographic(here.code) || IsIdeographic(next.code)))
                allowed = !Contains(NO_BREAK_BEFORE, next.code) && !Contains(NO_BREAK_AFTER, here.code);
            chars[i].breakAfter = allowed;
        }
    }
}

} // namespace engine
