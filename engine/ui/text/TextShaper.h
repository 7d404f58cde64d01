#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/ShapedText.h"

namespace engine {

// Shapes UTF-8 text into glyph runs: bidirectional levels per paragraph, runs split by
// level, script, style and font, and a character the requested font lacks taken from the
// library's fallbacks. Keeps its buffers between calls, so shaping texts of similar length
// again does not allocate. Holds a reference to the library, which must outlive it.
class TextShaper {
public:
    // Restyles a byte range of the text; a later span wins where spans overlap.
    struct Span {
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        // NO_FONT keeps the surrounding font.
        FontId font = NO_FONT;
        bool superscript = false;
    };

    static constexpr float SUPERSCRIPT_SCALE = 0.6f;
    // Raise of superscript in em of the surrounding size.
    static constexpr float SUPERSCRIPT_RISE = 0.38f;

    explicit TextShaper(const FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Replaces `out` with `text` shaped in `font`. Bytes that are not UTF-8 become U+FFFD;
    // "\n", "\r", "\r\n" and U+2028/U+2029 end a paragraph. With an unknown font the
    // fallbacks supply what they can; characters no font has get glyph 0.
    void Shape(std::string_view text, FontId font, std::span<const Span> spans, ShapedText& out);
    void Shape(std::string_view text, FontId font, ShapedText& out) { Shape(text, font, {}, out); }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
