/*
 * Turns a font, glyph and pixel size into a rectangle of 8-bit coverage in a shared page,
 * rasterising through FreeType on first request. Find looks the key up in a hash map; on a miss
 * Rasterise renders the glyph, Place picks a spot on a shelf or opens a page, and the pixels are
 * copied there. Success and failure are both stored, so asking again costs one lookup. Clear drops
 * the map and the pages together, because entries hold page numbers.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/ui/text/FontFace.h"

namespace engine {

namespace {

// Room for the glyphs of a few texts in several languages before the map rehashes.
constexpr std::size_t EXPECTED_GLYPHS = 1024;

// Packs the font from bit 48, the glyph into bits 16 to 47 and the size below them: font 1, glyph
// 36, size 32 give (1 << 48) + 2359296 + 32. Find keeps the font within 0 to 0xFFFF and the size
// within MAX_PIXEL_SIZE, so the fields cannot overlap.
std::uint64_t KeyOf(FontId font, std::uint32_t glyph, int size) {
    return (static_cast<std::uint64_t>(font) << 48) | (static_cast<std::uint64_t>(glyph) << 16) |
        static_cast<std::uint64_t>(size);
}

} // namespace

struct GlyphAtlas::Impl {
    // A horizontal strip of a page. Its height is that of the glyph box that opened it, and x is
    // the first free column.
    struct Shelf {
        int y;
        int height;
        int x;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        // Starts at 1 because PageVersion answers 0 for a page that does not exist.
        std::uint32_t version = 1;
    };
    struct Slot {
        Entry entry;
        bool valid = false;
    };

    const FontLibrary& fonts;
    int pageSize;
    int maxPages;
    std::vector<Page> pages;
    // unordered_map keeps its elements at the same address when it rehashes, which lets Find hand
    // out pointers to entries.
    std::unordered_map<std::uint64_t, Slot> slots;

    Impl(const FontLibrary& library, int size, int count)
        : fonts(library), pageSize(std::max(16, size)), maxPages(std::max(1, count)) {
        slots.reserve(EXPECTED_GLYPHS);
    }

    // Takes the first suitable shelf: one 20 high accepts boxes 10 to 20 high. Otherwise it opens
    // a new shelf below the last, if the page has enough height left.
    bool PlaceIn(Page& page, int w, int h, int& outX, int& outY) {
        for (auto& shelf : page.shelves) {
            // Shelves much taller than the glyph are left for tall glyphs.
            if (h <= shelf.height && h * 2 >= shelf.height && shelf.x + w <= pageSize) {
                outX = shelf.x;
                outY = shelf.y;
                shelf.x += w;
                return true;
            }
        }
        if (page.nextShelfY + h > pageSize || w > pageSize) return false;
        page.shelves.push_back({page.nextShelfY, h, w});
        outX = 0;
        outY = page.nextShelfY;
        page.nextShelfY += h;
        return true;
    }

    // Finds room for a w x h box (padding included), adding a page when none has it.
    int Place(int w, int h, int& outX, int& outY) {
        if (w > pageSize || h > pageSize) return -1;
        for (std::size_t p = 0; p < pages.size(); ++p)
            if (PlaceIn(pages[p], w, h, outX, outY)) return static_cast<int>(p);
        if (static_cast<int>(pages.size()) >= maxPages) return -1;
        pages.emplace_back();
        pages.back().pixels.assign(static_cast<std::size_t>(pageSize) * static_cast<std::size_t>(pageSize), 0);
        return PlaceIn(pages.back(), w, h, outX, outY) ? static_cast<int>(pages.size()) - 1 : -1;
    }

    bool Rasterise(FontId font, std::uint32_t glyph, int size, Entry& entry) {
        const FontFace* face = fonts.Face(font);
        if (!face) return false;
        FT_Face ft = face->FreeTypeFace();
        if (glyph >= static_cast<std::uint32_t>(ft->num_glyphs)) return false;
        if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(size)) != 0) return false;
        if (FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
        if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
        // FreeType keeps one current glyph per face, so this bitmap lasts only until the next load
        // on the same face; the pixels are copied out below.
        const FT_Bitmap& bitmap = ft->glyph->bitmap;

        entry.pixelSize = size;
        entry.left = static_cast<float>(ft->glyph->bitmap_left);
        entry.top = static_cast<float>(ft->glyph->bitmap_top);
        entry.width = static_cast<int>(bitmap.width);
        entry.height = static_cast<int>(bitmap.rows);
        // A blank glyph succeeds without taking room in a page.
        if (entry.width == 0 || entry.height == 0) {
            entry.width = entry.height = 0;
            entry.page = -1;
            return true;
        }
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;

        int x = 0, y = 0;
        int page = Place(entry.width + 2 * PADDING, entry.height + 2 * PADDING, x, y);
        if (page < 0) return false;
        entry.page = page;
        entry.x = x + PADDING;
        entry.y = y + PADDING;

        // Taken only after Place, since adding a page can move the vector's elements.
        Page& target = pages[static_cast<std::size_t>(page)];
        for (int row = 0; row < entry.height; ++row) {
            // A negative pitch means the rows are stored bottom-up.
            const int sourceRow = bitmap.pitch >= 0 ? row : entry.height - 1 - row;
            const unsigned char* source =
                bitmap.buffer + static_cast<std::ptrdiff_t>(sourceRow) * std::abs(bitmap.pitch);
            std::uint8_t* dest = target.pixels.data() +
                static_cast<std::size_t>(entry.y + row) * static_cast<std::size_t>(pageSize) +
                static_cast<std::size_t>(entry.x);
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                std::memcpy(dest, source, static_cast<std::size_t>(entry.width));
            } else {
                // One bit per pixel, leftmost in the high bit: column 10 reads byte 1 with mask
                // 0x20.
                for (int col = 0; col < entry.width; ++col)
                    dest[col] = (source[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
            }
        }
        ++target.version;
        return true;
    }
};

GlyphAtlas::GlyphAtlas(const FontLibrary& fonts, int pageSize, int maxPages)
    : _impl(std::make_unique<Impl>(fonts, pageSize, maxPages)) {}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Entry* GlyphAtlas::Find(FontId font, std::uint32_t glyph, float pixelSize) {
    if (font < 0 || font > 0xFFFF) return nullptr;
    // 12.4 becomes 12, 12.6 becomes 13 and 0 becomes 1. Infinity and NaN are caught first and use
    // size 1, because clamp would let NaN through to the rounding.
    int size = std::isfinite(pixelSize)
        ? static_cast<int>(std::lround(std::clamp(pixelSize, 1.0f, float(MAX_PIXEL_SIZE))))
        : 1;
    auto [it, inserted] = _impl->slots.try_emplace(KeyOf(font, glyph, size));
    Impl::Slot& slot = it->second;
    if (inserted) slot.valid = _impl->Rasterise(font, glyph, size, slot.entry);
    return slot.valid ? &slot.entry : nullptr;
}

int GlyphAtlas::PageSize() const { return _impl->pageSize; }

int GlyphAtlas::PageCount() const { return static_cast<int>(_impl->pages.size()); }

const std::uint8_t* GlyphAtlas::PageData(int page) const {
    if (page < 0 || page >= PageCount()) return nullptr;
    return _impl->pages[static_cast<std::size_t>(page)].pixels.data();
}

std::uint32_t GlyphAtlas::PageVersion(int page) const {
    if (page < 0 || page >= PageCount()) return 0;
    return _impl->pages[static_cast<std::size_t>(page)].version;
}

// Pointers from Find dangle after this. Remembered failures go too, so those glyphs are tried
// again.
void GlyphAtlas::Clear() {
    _impl->slots.clear();
    _impl->pages.clear();
}

} // namespace engine
