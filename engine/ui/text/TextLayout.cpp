/*
 * Places a text in a box: it shapes the characters once, breaks them into lines, orders
 * mixed-direction runs and aligns the result. Layout returns the cached result when nothing
 * changed, and calls Reshape only when the text, font, markup mode or font library changed.
 * LayoutAt then runs BreakLines, which calls EmitLine for each line, and finally moves the lines
 * to their place in the box. Shaped lengths are in ems, so AutoSize can repeat LayoutAt at several
 * sizes on the same shaped text.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/text/FontFace.h"
#include "engine/ui/text/ShapedText.h"
#include "engine/ui/text/TextMarkup.h"
#include "engine/ui/text/TextShaper.h"

namespace engine {

namespace {

// Rounding slack, so a text measured exactly as wide as its box still fits.
constexpr float FIT_EPSILON = 0.01f;
constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();

float ClampSize(float size) {
    if (!std::isfinite(size)) return TextLayout::MIN_FONT_SIZE;
    return std::clamp(size, TextLayout::MIN_FONT_SIZE, TextLayout::MAX_FONT_SIZE);
}

// A side that is zero, negative or not finite sets no limit, so a box of 0 x 50 bounds only the
// height.
float Bound(float side) { return std::isfinite(side) && side > 0 ? side : UNBOUNDED; }

} // namespace

struct TextLayout::Impl {
    const FontLibrary& fonts;
    TextMarkup markup;
    TextShaper shaper;
    ShapedText shaped;
    std::vector<TextShaper::Span> spans;
    std::string text;
    Settings settings;
    std::uint32_t generation = 0;
    // Needed because an empty text with default settings could otherwise match the initial members
    // and pass for one already laid out.
    bool hasResult = false;
    int computed = 0;
    LaidOutText result;

    struct Fragment {
        std::uint32_t run;
        std::uint32_t start;
        std::uint32_t end;
        std::uint8_t level;
    };
    // Parts of runs that fall on the line being emitted; a member so that its storage is reused
    // from line to line.
    std::vector<Fragment> fragments;

    explicit Impl(const FontLibrary& library) : fonts(library), shaper(library) {}

    void Reshape() {
        spans.clear();
        if (!settings.richText) {
            shaper.Shape(text, settings.font, spans, shaped);
            return;
        }
        // Parse comes first because Spans and Plain read its result.
        markup.Parse(text);
        for (const auto& span : markup.Spans()) {
            TextShaper::Span s;
            s.start = span.start;
            s.end = span.end;
            if (span.kind == TextMarkup::Span::Kind::Superscript) s.superscript = true;
            // An unknown or empty name keeps the surrounding font.
            else
                s.font = fonts.Find(span.fontName);
            spans.push_back(s);
        }
        shaper.Shape(markup.Plain(), settings.font, spans, shaped);
    }

    // The font whose metrics space the lines: the text's font, else the first fallback.
    const FontFace* MetricsFace() const {
        if (const FontFace* face = fonts.Face(settings.font)) return face;
        for (FontId fallback : fonts.Fallbacks())
            if (const FontFace* face = fonts.Face(fallback)) return face;
        return nullptr;
    }

    // Appends one line's glyphs in visual order, relative to the line's start and baseline.
    void EmitLine(std::uint32_t start, std::uint32_t end, float size, LaidOutText& out) {
        // Trailing spaces get no glyphs and add no width, so they cannot shift a centred or
        // right-aligned line; line.end still covers them.
        std::uint32_t visibleEnd = end;
        while (visibleEnd > start && shaped.chars[visibleEnd - 1].space) --visibleEnd;

        fragments.clear();
        for (std::uint32_t r = 0; r < shaped.runs.size(); ++r) {
            const auto& run = shaped.runs[r];
            std::uint32_t a = std::max(run.start, start), b = std::min(run.end, visibleEnd);
            if (a < b) fragments.push_back({r, a, b, run.level});
        }
        // Reverse every stretch at or above each level, from the highest down to the lowest odd one.
        std::uint8_t highest = 0, lowestOdd = 255;
        for (const auto& f : fragments) {
            highest = std::max(highest, f.level);
            if (f.level & 1) lowestOdd = std::min(lowestOdd, f.level);
        }
        // Runs A B C D E with levels 0 1 2 1 0: level 2 reverses C alone, level 1 reverses B C D,
        // giving A D C B E. Without an odd level lowestOdd stays 255 and the order is kept. Glyphs
        // inside a run are already in visual order, so only whole fragments move.
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (std::size_t i = 0; i < fragments.size();) {
                if (fragments[i].level < level) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < fragments.size() && fragments[j].level >= level) ++j;
                std::reverse(fragments.begin() + static_cast<std::ptrdiff_t>(i),
                             fragments.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
        }

        LaidOutText::Line line;
        line.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());
        line.start = start;
        line.end = end;
        float pen = 0;
        for (const auto& f : fragments) {
            const auto& run = shaped.runs[f.run];
            for (std::uint32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
                const auto& glyph = shaped.glyphs[g];
                // A run broken over several lines is scanned for each of them; the cluster picks
                // the glyphs that belong to this one.
                if (glyph.cluster < f.start || glyph.cluster >= f.end) continue;
                LaidOutText::Glyph placed;
                placed.font = run.font;
                placed.id = glyph.id;
                placed.x = pen + glyph.offsetX * size;
                placed.y = (glyph.offsetY + run.rise) * size;
                // Advances, offsets and rise are in ems of the text's size, so run.scale affects
                // only the raster size: at size 40 with scale 0.5 the glyph is rasterised at 20.
                placed.size = size * run.scale;
                placed.cluster = glyph.cluster;
                out.glyphs.push_back(placed);
                pen += glyph.advance * size;
            }
        }
        line.glyphCount = static_cast<std::uint32_t>(out.glyphs.size()) - line.firstGlyph;
        line.width = pen;
        out.lines.push_back(line);
    }

    // Greedy filling: a line ends at the last break point that fits; a word wider than the
    // line is split between clusters and the text counts as not fitting.
    bool BreakLines(float size, float maxWidth, LaidOutText& out) {
        bool split = false;
        const auto& chars = shaped.chars;
        for (const auto& paragraph : shaped.paragraphs) {
            std::uint32_t lineStart = paragraph.start;
            float width = 0;
            std::int64_t lastBreak = -1;
            std::uint32_t i = lineStart;
            while (i < paragraph.end) {
                float advance = chars[i].advance * size;
                // Spaces may hang past the edge, and clusters stay whole because their advance
                // sits on the first character. The test i > lineStart gives each line at least one
                // cluster, so the loop advances even in a box narrower than a glyph.
                bool overflows = !chars[i].space && chars[i].clusterStart && i > lineStart &&
                    width + advance > maxWidth + FIT_EPSILON;
                // With 10 px characters and a width of 35, "aa bb" overflows at the first b and
                // ends after the space, giving lines [0, 3) and [3, 5). "aaaaa" has no break
                // point, so it is cut at index 3 and sets split.
                if (overflows) {
                    std::uint32_t end = i;
                    if (lastBreak >= static_cast<std::int64_t>(lineStart))
                        end = static_cast<std::uint32_t>(lastBreak + 1);
                    else
                        split = true;
                    EmitLine(lineStart, end, size, out);
                    // Goes back to the break: the characters after it were measured on the old
                    // line and must be measured again on the new one.
                    lineStart = i = end;
                    width = 0;
                    lastBreak = -1;
                    continue;
                }
                width += advance;
                if (chars[i].breakAfter) lastBreak = i;
                ++i;
            }
            // Also gives an empty paragraph a line without glyphs, so a blank line keeps its
            // height.
            EmitLine(lineStart, paragraph.end, size, out);
        }
        return !split;
    }

    void LayoutAt(float size, LaidOutText& out) {
        out.glyphs.clear();
        out.lines.clear();
        out.fontSize = size;
        const Vector2 box{Bound(settings.box.x), Bound(settings.box.y)};
        // An empty text has no line at all, so it fits any box at the designed size.
        bool whole = shaped.chars.empty() || BreakLines(size, settings.wordWrap ? box.x : UNBOUNDED, out);

        const FontFace* face = MetricsFace();
        const float ascent = (face ? face->Ascender() : 0.8f) * size;
        const float descent = (face ? face->Descender() : -0.2f) * size;
        const float lineHeight = (face ? face->LineHeight() : 1.2f) * size * std::max(0.0f, settings.lineSpacing);
        const auto count = static_cast<float>(out.lines.size());
        float widest = 0;
        for (const auto& line : out.lines) widest = std::max(widest, line.width);
        // Descent is negative below the baseline, hence the subtraction. Without a face, three
        // lines at size 10 and spacing 1 are 8 + 2 + 2 * 12 = 34 high.
        const float height = out.lines.empty() ? 0 : ascent - descent + (count - 1) * lineHeight;
        out.size = {widest, height};

        // An unbounded side takes the block's own size, so lines align against the widest one.
        const float boxWidth = std::isfinite(box.x) ? box.x : widest;
        const float boxHeight = std::isfinite(box.y) ? box.y : height;
        // For that block of 34 in a box 50 high the first baseline is 42 at the top, 34 in the
        // middle and 26 at the bottom, where the last descent rests on 0.
        float firstBaseline = boxHeight - ascent;
        if (settings.vertical == VerticalAlignment::Middle) firstBaseline = (boxHeight + height) * 0.5f - ascent;
        if (settings.vertical == VerticalAlignment::Lower) firstBaseline = height - ascent;

        float left = boxWidth;
        for (std::size_t k = 0; k < out.lines.size(); ++k) {
            auto& line = out.lines[k];
            line.baseline = firstBaseline - static_cast<float>(k) * lineHeight;
            line.x = 0;
            if (settings.horizontal == HorizontalAlignment::Center) line.x = (boxWidth - line.width) * 0.5f;
            if (settings.horizontal == HorizontalAlignment::Right) line.x = boxWidth - line.width;
            left = std::min(left, line.x);
            for (std::uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
                out.glyphs[g].x += line.x;
                out.glyphs[g].y += line.baseline;
            }
        }
        if (out.lines.empty()) left = 0;
        out.bounds = Rect(left, firstBaseline + ascent - height, widest, height);
        out.fits = whole && widest <= box.x + FIT_EPSILON && height <= box.y + FIT_EPSILON;
    }

    // The largest candidate size (the maximum, then whole steps below it, then the minimum)
    // at which the text fits; the minimum when none does.
    void AutoSize() {
        const float maxSize = ClampSize(settings.fontSizeMax);
        const float minSize = std::min(ClampSize(settings.fontSizeMin), maxSize);
        LayoutAt(maxSize, result);
        if (result.fits) return;
        // Rounded up so the last step reaches the minimum: from 40 to 10.5 with a step of 1 gives
        // 30 steps, and sizeAt(30) raises 10 to 10.5.
        const int steps = static_cast<int>(std::ceil((maxSize - minSize) / AUTO_SIZE_STEP));
        auto sizeAt = [&](int k) { return std::max(minSize, maxSize - static_cast<float>(k) * AUTO_SIZE_STEP); };
        // Invariant: step `fail` does not fit; step `fit` fits, or is past the minimum.
        int fail = 0, fit = steps;
        LayoutAt(sizeAt(fit), result);
        if (!result.fits) return;
        // Halving relies on smaller sizes fitting whenever a larger one does; 30 steps take at
        // most five probes.
        while (fit - fail > 1) {
            int mid = (fail + fit) / 2;
            LayoutAt(sizeAt(mid), result);
            if (result.fits)
                fit = mid;
            else
                fail = mid;
        }
        // The last probe may be one that failed, which leaves its layout in result.
        if (result.fontSize != sizeAt(fit)) LayoutAt(sizeAt(fit), result);
    }
};

TextLayout::TextLayout(const FontLibrary& fonts) : _impl(std::make_unique<Impl>(fonts)) {}

TextLayout::~TextLayout() = default;

const LaidOutText& TextLayout::Layout(std::string_view text, const Settings& settings) {
    Impl& impl = *_impl;
    const bool sameText = impl.hasResult && text == impl.text && impl.generation == impl.fonts.Generation() &&
        settings.font == impl.settings.font && settings.richText == impl.settings.richText;
    if (sameText && settings == impl.settings) return impl.result;

    // Stored first because Reshape, AutoSize and LayoutAt read the settings from here.
    impl.settings = settings;
    if (!sameText) {
        impl.text.assign(text);
        impl.generation = impl.fonts.Generation();
        impl.Reshape();
    }
    if (settings.autoSize)
        impl.AutoSize();
    else
        impl.LayoutAt(ClampSize(settings.fontSize), impl.result);
    impl.hasResult = true;
    ++impl.computed;
    return impl.result;
}

// The same object Layout returns, overwritten by the next computed layout; it holds no lines
// before the first call.
const LaidOutText& TextLayout::Last() const { return _impl->result; }

// Cached answers are not counted, and an automatic size search counts as one.
int TextLayout::ComputedCount() const { return _impl->computed; }

} // namespace engine
