/*
 * Holds text settings and lays the text out on demand. Setters store a value only when it differs
 * and then call MarkDirty. Layout checks the dirty flag, the box and the font library's generation
 * against the last run and returns the previous result when nothing changed. Otherwise it resolves
 * the fonts if dirty, fills in the settings and runs TextLayout.
 */
#include "engine/ui/Text.h"
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/text/TextLayout.h"

namespace engine {

namespace {
// Settings come from scenes and tweens; a NaN would poison the layout.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

void Align(Text::Alignment a, TextLayout::Settings& s) {
    using H = TextLayout::HorizontalAlignment;
    using V = TextLayout::VerticalAlignment;
    const int i = static_cast<int>(a);
    // Alignment values run row by row, three to a row: 5 gives column 2 and row 1, so right and
    // middle.
    const int column = i % 3, row = i / 3;
    s.horizontal = column == 0 ? H::Left : (column == 1 ? H::Center : H::Right);
    s.vertical = row == 0 ? V::Upper : (row == 1 ? V::Middle : V::Lower);
}
} // namespace

Text::Text() = default;

// Only the settings are copied. The TextLayout stays with the original, and the copy creates its
// own on its first Layout call.
Text::Text(const Text& other)
    : Graphic(other),
      _text(other._text),
      _font(other._font),
      _fontSize(other._fontSize),
      _alignment(other._alignment),
      _bestFit(other._bestFit),
      _minSize(other._minSize),
      _maxSize(other._maxSize),
      _lineSpacing(other._lineSpacing),
      _richText(other._richText),
      _wordWrap(other._wordWrap) {}

// Defined here, where TextLayout is a complete type, so that the owned layout can be destroyed.
Text::~Text() = default;

void Text::SetText(std::string value) {
    if (value == _text) return;
    _text = std::move(value);
    MarkDirty();
}

void Text::SetFont(std::string name) {
    if (name == _font) return;
    _font = std::move(name);
    MarkDirty();
}

void Text::SetFontSize(float value) {
    // Replaced before comparing, since NaN equals nothing and would mark the text dirty on each
    // call. A bad font size becomes the default, while the other float setters keep their current
    // value.
    value = Finite(value, DEFAULT_FONT_SIZE);
    if (value == _fontSize) return;
    _fontSize = value;
    MarkDirty();
}

void Text::SetAlignment(Alignment value) {
    if (value == _alignment) return;
    _alignment = value;
    MarkDirty();
}

void Text::SetResizeTextForBestFit(bool value) {
    if (value == _bestFit) return;
    _bestFit = value;
    MarkDirty();
}

void Text::SetResizeTextMinSize(float value) {
    value = Finite(value, _minSize);
    if (value == _minSize) return;
    _minSize = value;
    MarkDirty();
}

void Text::SetResizeTextMaxSize(float value) {
    value = Finite(value, _maxSize);
    if (value == _maxSize) return;
    _maxSize = value;
    MarkDirty();
}

void Text::SetLineSpacing(float value) {
    value = Finite(value, _lineSpacing);
    if (value == _lineSpacing) return;
    _lineSpacing = value;
    MarkDirty();
}

void Text::SetSupportRichText(bool value) {
    if (value == _richText) return;
    _richText = value;
    MarkDirty();
}

void Text::SetWordWrap(bool value) {
    if (value == _wordWrap) return;
    _wordWrap = value;
    MarkDirty();
}

void Text::ResolveMarkupFonts() {
    // Without a '<' there are no tags to parse. The fonts named in tags are resolved ahead of the
    // layout, and the returned ids are not kept.
    if (!_richText || _text.find('<') == std::string::npos) return;
    _markup.Parse(_text);
    for (const auto& span : _markup.Spans())
        if (span.kind == TextMarkup::Span::Kind::Font && !span.fontName.empty()) UiFonts::Resolve(span.fontName);
}

const LaidOutText& Text::Layout() {
    FontLibrary& library = UiFonts::Library();
    if (!_layout) _layout = std::make_unique<TextLayout>(library);
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const Vector2 box{r.width, r.height};
    // The count keeps Last() from being used before a first run. A resized rect fails the box
    // test, so it needs no MarkDirty.
    if (!_dirty && box == _box && library.Generation() == _generation && _layoutCount > 0) return _layout->Last();

    // A resize alone reuses _fontId and skips the markup parse.
    if (_dirty) {
        _fontId = UiFonts::Resolve(_font);
        ResolveMarkupFonts();
    }
    TextLayout::Settings s;
    s.font = _fontId;
    s.fontSize = _fontSize;
    s.autoSize = _bestFit;
    s.fontSizeMin = _minSize;
    s.fontSizeMax = _maxSize;
    Align(_alignment, s);
    s.lineSpacing = _lineSpacing;
    s.wordWrap = _wordWrap;
    s.richText = _richText;
    s.box = box;

    _dirty = false;
    _box = box;
    // Read after the fonts are resolved, so a generation changed by that step does not force
    // another layout on the next call.
    _generation = library.Generation();
    ++_layoutCount;
    return _layout->Layout(_text, s);
}

} // namespace engine
