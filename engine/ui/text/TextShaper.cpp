/*
 * Turns UTF-8 text into runs of positioned glyphs, with FriBidi resolving direction and HarfBuzz
 * choosing glyphs. Shape decodes the text into characters, applies the style spans and cuts the
 * text into paragraphs. For each paragraph it then resolves levels, scripts and fonts, and shapes
 * each stretch in which these and the superscript flag stay the same. The arrays in Impl run
 * parallel to out.chars and share its indices, so they must be sized before the paragraph steps.
 * Levels come before scripts because script inheritance compares them, and line breaks are marked
 * once all paragraphs are shaped.
 */
#include "engine/ui/text/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <vector>

#include "engine/ui/text/FontFace.h"
#include "engine/ui/text/LineBreaks.h"

namespace engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes one UTF-8 sequence at text[at]; malformed input yields U+FFFD and consumes one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // Leads 0x80 to 0xC1 get length 0: they are continuation bytes, or could only begin a two-byte
    // form of an ASCII character.
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return REPLACEMENT;
    }
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For E2
    // 82 AC the code goes 0x2, 0x82, 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char c = byte(at + static_cast<std::size_t>(i));
        if ((c & 0xC0) != 0x80) {
            // Consume only the lead, so that a valid character starting at the offending byte is
            // still decoded.
            ++at;
            return REPLACEMENT;
        }
        code = (code << 6) | (c & 0x3F);
    }
    // Two-byte overlong forms were already refused by the lead check, so only the longer lengths
    // are tested here.
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return REPLACEMENT;
    }
    at += static_cast<std::size_t>(length);
    return code;
}

bool IsNewline(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; }

bool IsCommonScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

} // namespace

struct TextShaper::Impl {
    const FontLibrary& fonts;
    // Owned here and reused for each run; the Unicode functions below are HarfBuzz's shared
    // default and are not freed.
    hb_buffer_t* buffer = hb_buffer_create();
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    // Per character of the text, reused between calls.
    std::vector<FriBidiChar> codes;
    std::vector<FriBidiCharType> bidiTypes;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<FontId> preferred;
    std::vector<FontId> chosen;
    std::vector<bool> superscript;
    std::vector<hb_script_t> scripts;

    explicit Impl(const FontLibrary& library) : fonts(library) {}
    ~Impl() { hb_buffer_destroy(buffer); }

    void Decode(std::string_view text, ShapedText& out) {
        std::size_t at = 0;
        while (at < text.size()) {
            // Taken before decoding moves the position. Spans are given in bytes, so this offset
            // is what ties a character to them.
            auto offset = static_cast<std::uint32_t>(at);
            char32_t code = DecodeUtf8(text, at);
            // "\r\n" is one line break.
            if (code == U'\r' && at < text.size() && text[at] == '\n') continue;
            ShapedText::Char ch;
            ch.code = code;
            ch.byteOffset = offset;
            ch.newline = IsNewline(code);
            out.chars.push_back(ch);
        }
    }

    // Works out the wanted font and the superscript flag of each character. Spans apply in order,
    // so a later font replaces an earlier one, while superscript is only ever switched on: a font
    // span inside a raised one stays raised.
    void ApplySpans(FontId font, std::span<const Span> spans, const ShapedText& out) {
        const std::size_t n = out.chars.size();
        preferred.assign(n, font);
        superscript.assign(n, false);
        for (const auto& span : spans) {
            for (std::size_t i = 0; i < n; ++i) {
                std::uint32_t offset = out.chars[i].byteOffset;
                if (offset < span.start || offset >= span.end) continue;
                // A font the library does not know leaves the surrounding font in place.
                if (span.font != NO_FONT && fonts.Face(span.font)) preferred[i] = span.font;
                if (span.superscript) superscript[i] = true;
            }
        }
    }

    // Newline characters belong to no paragraph. The loop runs one step past the last character to
    // close the final paragraph, so "a\n" gives [0, 1) and [2, 2), and empty text still gives one
    // empty paragraph.
    void SplitParagraphs(ShapedText& out) {
        std::uint32_t start = 0;
        const auto n = static_cast<std::uint32_t>(out.chars.size());
        for (std::uint32_t i = 0; i <= n; ++i) {
            if (i < n && !out.chars[i].newline) continue;
            out.paragraphs.push_back({start, i, 0});
            start = i + 1;
        }
    }

    void ResolveLevels(ShapedText& out, ShapedText::Paragraph& paragraph) {
        const FriBidiStrIndex length = static_cast<FriBidiStrIndex>(paragraph.end - paragraph.start);
        if (length == 0) return;
        const FriBidiChar* text = codes.data() + paragraph.start;
        FriBidiCharType* types = bidiTypes.data() + paragraph.start;
        FriBidiBracketType* bracketTypes = brackets.data() + paragraph.start;
        FriBidiLevel* paragraphLevels = levels.data() + paragraph.start;
        fribidi_get_bidi_types(text, length, types);
        fribidi_get_bracket_types(text, length, types, bracketTypes);
        // A neutral start lets FriBidi take the direction from the paragraph's first strong
        // character, and write the resolved direction back here.
        FriBidiParType direction = FRIBIDI_PAR_ON;
        // A result of 0 means failure; the paragraph is then treated as plain left-to-right text.
        if (fribidi_get_par_embedding_levels_ex(types, bracketTypes, length, &direction, paragraphLevels) == 0) {
            for (FriBidiStrIndex i = 0; i < length; ++i) paragraphLevels[i] = 0;
            direction = FRIBIDI_PAR_LTR;
        }
        paragraph.baseLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
        for (std::uint32_t i = paragraph.start; i < paragraph.end; ++i)
            out.chars[i].level = static_cast<std::uint8_t>(levels[i]);
    }

    // Common characters (spaces, punctuation, digits, marks) take the script of the character
    // before them at the same bidirectional level, else of the next one with a script.
    void ResolveScripts(const ShapedText& out, const ShapedText::Paragraph& paragraph) {
        // The first character still without a script; everything before it in the paragraph is
        // settled.
        std::uint32_t pending = paragraph.start;
        for (std::uint32_t i = paragraph.start; i < paragraph.end; ++i) {
            hb_script_t script = hb_unicode_script(unicode, codes[i]);
            if (IsCommonScript(script)) {
                // Inheriting needs the previous character to be settled and at the same level. In
                // "a, b" the comma and the space take Latin from "a" in turn; in "(a" the bracket
                // has nothing before it and waits for "a".
                bool follows = i > paragraph.start && out.chars[i - 1].level == out.chars[i].level && pending == i;
                if (follows) {
                    scripts[i] = scripts[i - 1];
                    pending = i + 1;
                }
                continue;
            }
            // Characters that could not inherit take the script that has just been found.
            for (std::uint32_t j = pending; j < i; ++j) scripts[j] = script;
            scripts[i] = script;
            pending = i + 1;
        }
        // Trailing characters with no script after them take the last settled one. A paragraph of
        // digits alone has none and stays common.
        hb_script_t last = pending > paragraph.start ? scripts[pending - 1] : HB_SCRIPT_COMMON;
        for (std::uint32_t j = pending; j < paragraph.end; ++j) scripts[j] = last;
    }

    // An unknown font covers nothing, which sends the choice on to the other fonts.
    bool Covers(FontId font, char32_t code) const {
        const FontFace* face = fonts.Face(font);
        return face && face->HasGlyph(code);
    }

    // The first of the asked font, the text's font and the fallbacks that has the character.
    // Spaces, punctuation and marks stay in the previous character's font when it has them,
    // so a run is not split by the characters every font shares.
    void ChooseFonts(FontId font, const ShapedText::Paragraph& paragraph) {
        for (std::uint32_t i = paragraph.start; i < paragraph.end; ++i) {
            char32_t code = codes[i];
            FontId want = preferred[i];
            // Requiring the same wanted font lets a font span take effect on its first character,
            // even if that is a space. The previous choice may itself be a fallback, so a space
            // after a fallback letter stays in that fallback.
            if (i > paragraph.start && preferred[i - 1] == want && IsCommonScript(hb_unicode_script(unicode, code)) &&
                Covers(chosen[i - 1], code)) {
                chosen[i] = chosen[i - 1];
                continue;
            }
            // Remains the choice when no font has the character, so the run still asks for the
            // font that was wanted.
            FontId pick = want;
            if (!Covers(want, code)) {
                if (want != font && Covers(font, code)) {
                    pick = font;
                } else {
                    for (FontId fallback : fonts.Fallbacks()) {
                        if (Covers(fallback, code)) {
                            pick = fallback;
                            break;
                        }
                    }
                }
            }
            chosen[i] = pick;
        }
    }

    // Shapes one run and appends it with its glyphs. The run is passed by value and completed
    // here: its glyphs are the glyphCount entries from firstGlyph on, and its characters point at
    // the index it gets when it is pushed.
    void ShapeRun(ShapedText& out, const ShapedText::Paragraph& paragraph, ShapedText::Run run) {
        run.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());
        const FontFace* face = fonts.Face(run.font);
        auto runIndex = static_cast<std::int32_t>(out.runs.size());
        for (std::uint32_t i = run.start; i < run.end; ++i) {
            out.chars[i].run = runIndex;
            out.chars[i].clusterStart = false;
        }
        if (!face) {
            // Without a font every character is its own empty cluster.
            for (std::uint32_t i = run.start; i < run.end; ++i) {
                out.chars[i].clusterStart = true;
                out.glyphs.push_back({0, i, 0, 0, 0});
            }
            run.glyphCount = run.end - run.start;
            out.runs.push_back(run);
            return;
        }
        hb_buffer_clear_contents(buffer);
        // The whole paragraph is passed with the run's offset and length, so HarfBuzz sees the
        // neighbouring characters as context, for instance for Arabic joining, but makes glyphs
        // for the run only.
        hb_buffer_add_utf32(buffer, codes.data() + paragraph.start, static_cast<int>(paragraph.end - paragraph.start),
                            run.start - paragraph.start, static_cast<int>(run.end - run.start));
        // Odd levels run right to left. HarfBuzz then returns the glyphs in visual order, so their
        // clusters descend through the text.
        hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, scripts[run.start]);
        hb_buffer_set_language(buffer, hb_language_get_default());
        hb_shape(face->HarfBuzzFont(), buffer, nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        // Brings positions to em of the surrounding size: an advance of 500 at 1000 units per em
        // becomes 0.5, or 0.3 in superscript at scale 0.6.
        const float unit = run.scale / static_cast<float>(face->UnitsPerEm());
        for (unsigned g = 0; g < count; ++g) {
            // HarfBuzz counts clusters from the start of the paragraph it was given; adding that
            // start makes them indices into out.chars.
            std::uint32_t cluster = paragraph.start + infos[g].cluster;
            // Keeps the writes below within this run's characters.
            if (cluster < run.start || cluster >= run.end) cluster = run.start;
            ShapedText::Glyph glyph{infos[g].codepoint, cluster, static_cast<float>(positions[g].x_advance) * unit,
                                    static_cast<float>(positions[g].x_offset) * unit,
                                    static_cast<float>(positions[g].y_offset) * unit};
            out.glyphs.push_back(glyph);
            // A cluster may have several glyphs, such as a letter and its mark, so their advances
            // add up on its first character. The other characters of a ligature stay unmarked as
            // cluster starts.
            out.chars[cluster].advance += glyph.advance;
            out.chars[cluster].clusterStart = true;
        }
        // A run always starts a cluster, even if shaping dropped its first character.
        out.chars[run.start].clusterStart = true;
        run.glyphCount = count;
        out.runs.push_back(run);
    }

    void ShapeParagraph(ShapedText& out, const ShapedText::Paragraph& paragraph) {
        std::uint32_t start = paragraph.start;
        // An empty paragraph never enters the loop and gets no run. At the paragraph's end the
        // first test short-circuits the others, which matters at the end of the text, where index
        // i is past the arrays.
        for (std::uint32_t i = paragraph.start + 1; i <= paragraph.end; ++i) {
            bool split = i == paragraph.end || out.chars[i].level != out.chars[start].level ||
                chosen[i] != chosen[start] || superscript[i] != superscript[start] || scripts[i] != scripts[start];
            if (!split) continue;
            ShapedText::Run run;
            run.start = start;
            run.end = i;
            run.font = chosen[start];
            run.level = out.chars[start].level;
            run.scale = superscript[start] ? SUPERSCRIPT_SCALE : 1.0f;
            run.rise = superscript[start] ? SUPERSCRIPT_RISE : 0.0f;
            ShapeRun(out, paragraph, run);
            start = i;
        }
    }
};

TextShaper::TextShaper(const FontLibrary& fonts) : _impl(std::make_unique<Impl>(fonts)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
TextShaper::~TextShaper() = default;

void TextShaper::Shape(std::string_view text, FontId font, std::span<const Span> spans, ShapedText& out) {
    Impl& impl = *_impl;
    out.Clear();
    out.font = font;
    impl.Decode(text, out);
    const std::size_t n = out.chars.size();
    // Shaping reads this copy, so replacing tabs leaves the characters in the result as they were.
    impl.codes.resize(n);
    // Fonts have no glyph for a tab; it is shaped as a space (and still breaks like one).
    for (std::size_t i = 0; i < n; ++i) impl.codes[i] = out.chars[i].code == U'\t' ? U' ' : out.chars[i].code;
    impl.bidiTypes.resize(n);
    impl.brackets.resize(n);
    impl.levels.assign(n, 0);
    impl.chosen.assign(n, font);
    impl.scripts.assign(n, HB_SCRIPT_COMMON);
    impl.ApplySpans(font, spans, out);
    impl.SplitParagraphs(out);

    for (auto& paragraph : out.paragraphs) {
        impl.ResolveLevels(out, paragraph);
        // The newline lies outside the paragraph's range, so ResolveLevels does not reach it; it
        // takes the paragraph's own direction.
        if (paragraph.end < n) out.chars[paragraph.end].level = paragraph.baseLevel;
        impl.ResolveScripts(out, paragraph);
        impl.ChooseFonts(font, paragraph);
        impl.ShapeParagraph(out, paragraph);
    }
    LineBreaks::Mark(out);
}

} // namespace engine
