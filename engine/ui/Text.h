#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/LaidOutText.h"
#include "engine/ui/text/TextMarkup.h"

namespace engine {

class TextLayout;

// A text element: UTF-8 text laid out in its rect with the canvas fonts
// (UiFonts), in canvas units. With resizeTextForBestFit the size is the
// largest from resizeTextMinSize to resizeTextMaxSize that fits the rect.
// Rich text understands <sup>...</sup> and <font="name">...</font>; a named
// font not loaded yet is loaded when the text is laid out. The layout is kept
// and computed again only when the text, a setting, the font set or the
// rect's size changes.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft = 0,
        UpperCenter = 1,
        UpperRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        LowerLeft = 6,
        LowerCenter = 7,
        LowerRight = 8,
    };

    static constexpr float DEFAULT_FONT_SIZE = 36;

    Text();
    // A copy lays itself out anew.
    Text(const Text& other);
    ~Text() override;

    const std::string& text() const { return _text; }
    void SetText(std::string value);
    // Font name (file, family or a name given to the library); empty is the default font.
    const std::string& font() const { return _font; }
    void SetFont(std::string name);
    float fontSize() const { return _fontSize; }
    void SetFontSize(float value);
    Alignment alignment() const { return _alignment; }
    void SetAlignment(Alignment value);
    bool resizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool value);
    float resizeTextMinSize() const { return _minSize; }
    void SetResizeTextMinSize(float value);
    float resizeTextMaxSize() const { return _maxSize; }
    void SetResizeTextMaxSize(float value);
    // Multiple of the font's own distance between baselines.
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float value);
    bool supportRichText() const { return _richText; }
    void SetSupportRichText(bool value);
    bool wordWrap() const { return _wordWrap; }
    void SetWordWrap(bool value);

    // The layout in canvas units, origin at the rect's lower-left corner,
    // valid until the next call. Its fontSize is the size used.
    const LaidOutText& Layout();
    // The font the text asks for, as resolved at the last layout.
    FontId fontId() const { return _fontId; }
    // How many times the layout was computed (not taken from the cache).
    int layoutCount() const { return _layoutCount; }

private:
    void MarkDirty() { _dirty = true; }
    void ResolveMarkupFonts();

    std::string _text;
    std::string _font;
    float _fontSize = DEFAULT_FONT_SIZE;
    Alignment _alignment = Alignment::UpperLeft;
    bool _bestFit = false;
    float _minSize = 10;
    float _maxSize = 72;
    float _lineSpacing = 1;
    bool _richText = true;
    bool _wordWrap = true;

    std::unique_ptr<TextLayout> _layout;
    TextMarkup _markup;
    bool _dirty = true;
    Vector2 _box{-1, -1};
    std::uint32_t _generation = 0;
    FontId _fontId = NO_FONT;
    int _layoutCount = 0;
};

} // namespace engine
