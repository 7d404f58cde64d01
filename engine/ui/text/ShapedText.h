#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/text/FontLibrary.h"

namespace engine {

// A text shaped once, independent of its pixel size: every length is in em units of the
// text's font size (multiply by the size in pixels). Characters and runs are in logical
// order; each run's glyphs are in visual order (a right-to-left run's glyphs run from
// its logical end to its start).
struct ShapedText {
    struct Char {
        char32_t code = 0;
        // Byte offset in the shaped UTF-8 text.
        std::uint32_t byteOffset = 0;
        // The whole cluster's advance on its first character, 0 on the others.
        float advance = 0;
        // Run index, -1 for a line break.
        std::int32_t run = -1;
        // Bidirectional embedding level: odd is right to left.
        std::uint8_t level = 0;
        bool clusterStart = true;
        bool space = false;
        bool newline = false;
        // A line may end after this character.
        bool breakAfter = false;
    };
    struct Run {
        // Character range [start, end).
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        std::uint32_t firstGlyph = 0;
        std::uint32_t glyphCount = 0;
        FontId font = NO_FONT;
        std::uint8_t level = 0;
        // Size relative to the text's size (smaller for superscript).
        float scale = 1;
        // Baseline shift upward.
        float rise = 0;
    };
    struct Glyph {
        // Glyph index in the run's font; 0 is the font's missing-glyph box.
        std::uint32_t id = 0;
        // Index of the first character of the glyph's cluster.
        std::uint32_t cluster = 0;
        float advance = 0;
        float offsetX = 0;
        float offsetY = 0;
    };
    struct Paragraph {
        // Character range [start, end), without the line break that ends it.
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        std::uint8_t baseLevel = 0;
    };

    std::vector<Char> chars;
    std::vector<Run> runs;
    std::vector<Glyph> glyphs;
    std::vector<Paragraph> paragraphs;
    FontId font = NO_FONT;

    // Empties the text but keeps the storage.
    void Clear() {
        chars.clear();
        runs.clear();
        glyphs.clear();
        paragraphs.clear();
        font = NO_FONT;
    }
};

} // namespace engine
