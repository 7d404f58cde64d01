#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class GlyphAtlas;

// The glyph atlas's 8-bit pages on the GPU, as the layers of one array
// texture (so every text of a canvas draws in one call). A page is uploaded
// again when its version changes. Needs a current context for every call.
class GlyphPages {
public:
    GlyphPages() = default;
    GlyphPages(const GlyphPages&) = delete;
    GlyphPages& operator=(const GlyphPages&) = delete;

    // Makes the texture: `layers` pages of pageSize x pageSize.
    void Init(int pageSize, int layers);
    void Destroy();
    // Uploads the pages that changed since the last call.
    void Sync(const GlyphAtlas& atlas);
    void Bind(int unit) const;
    int uploads() const { return _uploads; }

private:
    unsigned int _texture = 0;
    int _size = 0;
    int _layers = 0;
    std::vector<std::uint32_t> _versions;
    int _uploads = 0;
};

} // namespace engine
