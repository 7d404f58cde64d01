/*
 * Holds an image as one flat array of pixels, and checks every request against the current size
 * before touching it. The constructor and Reinitialize fill the array to match a checked size,
 * while LoadImage takes size and pixels together from the decoder. Of the methods here only
 * LoadImage calls Apply; after any other change the caller must, or version() stays as it was.
 */
#include "engine/render/Texture2D.h"
#include <algorithm>
#include <stdexcept>
#include <string>
#include "engine/render/ImageCodec.h"

namespace engine {

void Texture2D::CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > MAX_SIZE || height > MAX_SIZE)
        throw std::invalid_argument("[Texture2D] Size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is out of range (1 to " + std::to_string(MAX_SIZE) + " a side).");
}

Texture2D::Texture2D(int width, int height) : _width(width), _height(height) {
    CheckSize(width, height);
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(0, 0, 0, 0));
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw std::out_of_range("[Texture2D] Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside " +
                                std::to_string(_width) + " x " + std::to_string(_height) + ".");
    // In a texture 4 wide, pixel (1, 2) is element 1 + 2 * 4 = 9.
    return _pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * _width];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw std::out_of_range("[Texture2D] Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside " +
                                std::to_string(_width) + " x " + std::to_string(_height) + ".");
    _pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * _width] = color;
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    // Checked before anything is written: a 4 x 2 texture takes exactly 8 colours.
    if (colors.size() != _pixels.size())
        throw std::invalid_argument("[Texture2D] SetPixels32 needs " + std::to_string(_pixels.size()) +
                                    " colours, got " + std::to_string(colors.size()) + ".");
    // The source may be this texture's own array.
    if (colors.data() != _pixels.data()) std::copy(colors.begin(), colors.end(), _pixels.begin());
}

void Texture2D::Reinitialize(int width, int height) {
    // Comes before the members change, so a refused size leaves the texture as it was.
    CheckSize(width, height);
    _width = width;
    _height = height;
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(0, 0, 0, 0));
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const { return ImageCodec::EncodePng(_width, _height, _pixels); }

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    return ImageCodec::EncodeJpg(_width, _height, _pixels, quality);
}

Result<void> Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    Result<DecodedImage> decoded = ImageCodec::Decode(bytes);
    // Decoding went into a separate image, so returning here has changed nothing.
    if (!decoded) return Result<void>::Fail(decoded.Error());
    DecodedImage& image = decoded.Value();
    _width = image.width;
    _height = image.height;
    // The decoder's array replaces the old one, so a span taken from pixels() earlier must not be
    // used, even if the size is the same.
    _pixels = std::move(image.pixels);
    Apply();
    return Result<void>::Ok();
}

} // namespace engine
