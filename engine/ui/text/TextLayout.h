#pragma once
#include <memory>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/LaidOutText.h"

namespace engine {

// Lays out one text element: markup, shaping, wrapping within the box, alignment and
// automatic sizing. Keeps the last result: laying out the same text with the same settings
// again returns it at once, and a new layout reuses its storage, so steady frames do not
// allocate. Holds a reference to the library, which must outlive it. Main thread only.
class TextLayout {
public:
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Upper, Middle, Lower };

    struct Settings {
        FontId font = NO_FONT;
        // Em size in pixels when automatic sizing is off.
        float fontSize = 36;
        // Chooses the largest size in [fontSizeMin, fontSizeMax] at which the text fits the
        // box; it never exceeds fontSizeMax, whatever room is left.
        bool autoSize = false;
        float fontSizeMin = 10;
        float fontSizeMax = 72;
        HorizontalAlignment horizontal = HorizontalAlignment::Left;
        VerticalAlignment vertical = VerticalAlignment::Upper;
        // Multiple of the font's own distance between baselines.
        float lineSpacing = 1;
        bool wordWrap = true;
        // Off: markup is shown as it is written.
        bool richText = true;
        // Box size in pixels; a side of 0 or less is unbounded (no wrapping, no fitting).
        Vector2 box;

        bool operator==(const Settings&) const = default;
    };

    // Sizes are kept within these bounds whatever the settings say.
    static constexpr float MIN_FONT_SIZE = 1;
    static constexpr float MAX_FONT_SIZE = 1000;
    // Automatic sizing tries sizes this far apart, in pixels.
    static constexpr float AUTO_SIZE_STEP = 1;

    explicit TextLayout(const FontLibrary& fonts);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // UTF-8 text; the reference stays valid until the next call or the layout's end.
    const LaidOutText& Layout(std::string_view text, const Settings& settings);
    const LaidOutText& Last() const;
    // How many layouts were computed rather than returned from the cache.
    int ComputedCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
