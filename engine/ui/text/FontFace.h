#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace engine {

// One font file held in memory: a FreeType face for rasterising and a HarfBuzz font for
// shaping (scaled in font units, so shaping does not depend on the pixel size).
// Metrics are in em units: multiply by the font size in pixels.
class FontFace {
public:
    // Reads and opens the file; the face keeps its own copy of the bytes.
    static Result<std::unique_ptr<FontFace>> Open(FT_LibraryRec_* library, const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return _path; }
    const std::string& Family() const { return _family; }
    const std::string& Style() const { return _style; }
    int UnitsPerEm() const { return _unitsPerEm; }
    // Height above the baseline, positive.
    float Ascender() const { return _ascender; }
    // Depth below the baseline, negative.
    float Descender() const { return _descender; }
    float LineGap() const { return _lineGap; }
    // Distance between baselines at line spacing 1.
    float LineHeight() const { return _ascender - _descender + _lineGap; }

    // True when the font maps the code point to a real glyph (not .notdef).
    bool HasGlyph(char32_t code) const;
    std::uint32_t GlyphIndex(char32_t code) const;

    FT_FaceRec_* FreeTypeFace() const { return _face; }
    hb_font_t* HarfBuzzFont() const { return _hbFont; }

private:
    FontFace() = default;

    std::string _path;
    std::string _family;
    std::string _style;
    std::vector<unsigned char> _data;
    FT_FaceRec_* _face = nullptr;
    hb_font_t* _hbFont = nullptr;
    int _unitsPerEm = 1000;
    float _ascender = 0.8f;
    float _descender = -0.2f;
    float _lineGap = 0;
};

} // namespace engine
