/*
 * Keeps a GPU copy of the glyph atlas, one texture layer per page. Init allocates the layers and a
 * remembered version for each; Sync then compares those versions with the atlas's and sends only
 * the pages that differ, and Bind attaches the texture for drawing. Until Init has made the
 * texture, Sync returns without doing anything.
 */
#include "engine/backends/gl/GlyphPages.h"
#include "engine/backends/gl/GlApi.h"
#include <algorithm>
#include "engine/ui/text/GlyphAtlas.h"

namespace engine {

void GlyphPages::Init(int pageSize, int layers) {
    Destroy();
    _size = std::max(1, pageSize);
    _layers = std::max(1, layers);
    // Zero counts as already uploaded, so Sync first sends a page once its version is something
    // else.
    _versions.assign(static_cast<std::size_t>(_layers), 0);
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, _size, _size, _layers, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

void GlyphPages::Destroy() {
    if (_texture != 0) glDeleteTextures(1, &_texture);
    _texture = 0;
    _versions.clear();
}

void GlyphPages::Sync(const GlyphAtlas& atlas) {
    // The layers' size is fixed by Init, so an atlas with another page size uploads nothing.
    if (_texture == 0 || atlas.PageSize() != _size) return;
    const int pages = std::min(atlas.PageCount(), _layers);
    bool bound = false;
    for (int p = 0; p < pages; ++p) {
        const std::uint32_t version = atlas.PageVersion(p);
        if (version == _versions[static_cast<std::size_t>(p)]) continue;
        if (!bound) {
            glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
            // Rows are one byte per texel without padding; at the default alignment of 4, a page
            // 510 wide would be read with a stride of 512.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            bound = true;
        }
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, p, _size, _size, 1, GL_RED, GL_UNSIGNED_BYTE, atlas.PageData(p));
        _versions[static_cast<std::size_t>(p)] = version;
        ++_uploads;
    }
    if (bound) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    }
}

void GlyphPages::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
}

} // namespace engine
