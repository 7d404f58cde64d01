#pragma once
#include <cstdint>
#include <memory>

#include "engine/ui/text/FontLibrary.h"

namespace engine {

// Glyph bitmaps rasterised by FreeType into square 8-bit coverage pages, packed in shelves,
// keyed by (font, glyph, whole pixel size). A page is added when the others are full, up to
// a limit. Headless this is plain memory; a drawing backend uploads a page again when its
// version changes. Holds a reference to the library, which must outlive it. Main thread only.
class GlyphAtlas {
public:
    struct Entry {
        // Page index; -1 for a glyph without pixels (a space), which is still valid.
        int page = -1;
        // Rectangle in the page in pixels, rows counted from the page's first (top) row.
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // From the pen position: to the bitmap's left edge, and up from the baseline to its top row.
        float left = 0;
        float top = 0;
        // The whole pixel size the glyph was rasterised at.
        int pixelSize = 0;
    };

    static constexpr int DEFAULT_PAGE_SIZE = 1024;
    static constexpr int DEFAULT_MAX_PAGES = 4;
    // Empty pixels kept around each glyph so filtering never reads a neighbour.
    static constexpr int PADDING = 1;
    static constexpr int MAX_PIXEL_SIZE = 512;

    explicit GlyphAtlas(const FontLibrary& fonts, int pageSize = DEFAULT_PAGE_SIZE, int maxPages = DEFAULT_MAX_PAGES);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Rasterises on first use; the size is rounded to whole pixels within 1 and MAX_PIXEL_SIZE.
    // Null when the font is unknown, the glyph cannot be rasterised, it is larger than a page
    // or every page is full (failures are remembered, not retried). Entries stay valid until Clear.
    const Entry* Find(FontId font, std::uint32_t glyph, float pixelSize);

    int PageSize() const;
    int PageCount() const;
    // PageSize() * PageSize() bytes, row after row from the top; null for a page that does not exist.
    const std::uint8_t* PageData(int page) const;
    // Changes whenever pixels are added to the page; 0 for a page that does not exist.
    std::uint32_t PageVersion(int page) const;
    // Forgets every glyph and page.
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
