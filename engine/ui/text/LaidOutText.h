#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/text/FontLibrary.h"

namespace engine {

// A text laid out in its box, in pixels, with the origin at the box's lower-left corner
// and y up. Glyphs are grouped by line, each line's glyphs left to right on screen.
struct LaidOutText {
    struct Glyph {
        FontId font = NO_FONT;
        std::uint32_t id = 0;
        // Pen position on the baseline; the glyph's bitmap is placed from it by its bearings.
        float x = 0;
        float y = 0;
        // Em size in pixels to rasterise at (smaller than the text's size in superscript).
        float size = 0;
        // Index of the first character of the glyph's cluster in the text without markup.
        std::uint32_t cluster = 0;
    };
    struct Line {
        std::uint32_t firstGlyph = 0;
        std::uint32_t glyphCount = 0;
        // Character range [start, end) of the text without markup, trailing spaces included.
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        // Left edge after alignment, baseline height, and width without trailing spaces.
        float x = 0;
        float baseline = 0;
        float width = 0;
    };

    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    // Widest line and the height from the first line's ascent to the last line's descent.
    Vector2 size;
    // The block of lines as placed in the box.
    Rect bounds;
    // The font size used, in pixels: the designed size, or the one automatic sizing chose.
    float fontSize = 0;
    // False when the text overflows its box even at this size, or a word had to be split.
    bool fits = true;
};

} // namespace engine
