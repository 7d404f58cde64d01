/*
 * Opens a font file by reading it whole into memory and building a FreeType face and a HarfBuzz
 * font over the same bytes. Open checks and fills a FontFace step by step and returns it only when
 * complete; on failure the destructor frees what was made so far. Vertical metrics are stored
 * divided by the em size.
 */
#include "engine/ui/text/FontFace.h"

#include <fstream>
#include <system_error>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace engine {

namespace {

// Larger files are certainly not fonts we mean to ship; refusing them keeps a typo from
// reading a disk image into memory.
constexpr std::uintmax_t MAX_FONT_FILE_BYTES = 64u * 1024u * 1024u;

} // namespace

// The library must outlive the returned face, whose destructor calls FT_Done_Face.
Result<std::unique_ptr<FontFace>> FontFace::Open(FT_LibraryRec_* library, const std::string& path) {
    using R = Result<std::unique_ptr<FontFace>>;
    // The error_code overloads report a missing or unreadable path as a failed Result instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return R::Fail("Font file not found: " + path);
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0 || size > MAX_FONT_FILE_BYTES) return R::Fail("Not a font file: " + path);

    std::unique_ptr<FontFace> font(new FontFace());
    font->_path = path;
    // Sized once and not changed later: FreeType and HarfBuzz keep pointers into this buffer.
    font->_data.resize(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(font->_data.data()), static_cast<std::streamsize>(size)))
        return R::Fail("Cannot read font file: " + path);

    FT_Face face = nullptr;
    FT_Error error =
        FT_New_Memory_Face(library, font->_data.data(), static_cast<FT_Long>(font->_data.size()), 0, &face);
    if (error != 0 || face == nullptr)
        return R::Fail("Not a font file: " + path + " (FreeType error " + std::to_string(error) + ")");
    // Handed over before the next check, so the early return below releases the face too.
    font->_face = face;
    if (!FT_IS_SCALABLE(face)) return R::Fail("Not a scalable font: " + path);
    font->_family = face->family_name ? face->family_name : "";
    font->_style = face->style_name ? face->style_name : "";
    // The metrics are divided by this value, so it must not be zero.
    font->_unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;

    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(font->_data.data()), static_cast<unsigned>(font->_data.size()),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face,
    // so the local references can go.
    hb_blob_destroy(blob);
    font->_hbFont = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    // One unit of shaping output is one font unit; with 2048 units per em, an ascender of 1536
    // becomes 0.75 em below.
    hb_font_set_scale(font->_hbFont, font->_unitsPerEm, font->_unitsPerEm);

    const float em = static_cast<float>(font->_unitsPerEm);
    hb_font_extents_t extents{};
    // If neither source has a positive ascender, the defaults 0.8, -0.2 and 0 from the class
    // remain.
    if (hb_font_get_h_extents(font->_hbFont, &extents) && extents.ascender > 0) {
        font->_ascender = static_cast<float>(extents.ascender) / em;
        font->_descender = static_cast<float>(extents.descender) / em;
        font->_lineGap = static_cast<float>(extents.line_gap) / em;
    } else if (face->ascender > 0) {
        font->_ascender = static_cast<float>(face->ascender) / em;
        font->_descender = static_cast<float>(face->descender) / em;
        // height is the full baseline distance and descender is negative: 1200 - 900 + (-250)
        // leaves a gap of 50 units.
        font->_lineGap = static_cast<float>(face->height - face->ascender + face->descender) / em;
    }
    if (font->_lineGap < 0) font->_lineGap = 0;
    return R::Ok(std::move(font));
}

FontFace::~FontFace() {
    // Both objects read _data, which is released after them.
    if (_hbFont) hb_font_destroy(_hbFont);
    if (_face) FT_Done_Face(_face);
}

std::uint32_t FontFace::GlyphIndex(char32_t code) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is .notdef, so 0 also serves as the answer for an unmapped code point.
    if (!hb_font_get_nominal_glyph(_hbFont, static_cast<hb_codepoint_t>(code), &glyph)) return 0;
    return glyph;
}

bool FontFace::HasGlyph(char32_t code) const { return GlyphIndex(code) != 0; }

} // namespace engine
