#pragma once
#include <cstdint>
#include <span>
#include <vector>
#include "engine/core/Object.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"

namespace engine {

// An editable image held in memory: width x height RGBA8 pixels, row by row
// with row 0 at the bottom, so pixel (x, y) is element x + y * width. Pixel
// edits are not seen by a GPU backend until Apply(), which bumps version().
// A new texture is transparent black. Sizes run from 1 to MAX_SIZE on each
// side; anything else is refused with std::invalid_argument. A copy is a new
// object (new identity) holding the same pixels.
class Texture2D : public Object {
public:
    static constexpr int MAX_SIZE = 16384;
    static constexpr int DEFAULT_JPG_QUALITY = 75;

    Texture2D(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }

    // Out-of-range coordinates are refused with std::out_of_range.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    const std::vector<Color32>& GetPixels32() const { return _pixels; }
    // Exactly width * height colours, else std::invalid_argument and nothing changes.
    void SetPixels32(std::span<const Color32> colors);
    // The pixel array itself, for in-place edits; valid until the size changes.
    std::span<Color32> pixels() { return _pixels; }
    // Gives the texture a new size; every pixel becomes transparent black.
    void Reinitialize(int width, int height);

    // Marks the pixels ready to upload.
    void Apply() { ++_version; }
    // Starts at 1 and rises with every Apply().
    std::uint64_t version() const { return _version; }

    std::vector<std::uint8_t> EncodeToPNG() const;
    // Alpha is dropped (JPEG has none); quality is clamped to 1..100.
    std::vector<std::uint8_t> EncodeToJPG(int quality = DEFAULT_JPG_QUALITY) const;
    // Decodes a PNG or JPEG image into this texture (new size and pixels)
    // and applies it. A damaged, unknown or oversized image is refused with
    // a message and leaves the texture as it was.
    Result<void> LoadImage(std::span<const std::uint8_t> bytes);

private:
    static void CheckSize(int width, int height);

    int _width;
    int _height;
    std::vector<Color32> _pixels;
    std::uint64_t _version = 1;
};

} // namespace engine
