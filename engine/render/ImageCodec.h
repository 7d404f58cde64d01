#pragma once
#include <cstdint>
#include <span>
#include <vector>
#include "engine/core/Result.h"
#include "engine/math/Color.h"

namespace engine {

// A decoded image: RGBA8 rows from the bottom up, like a texture.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// PNG (libpng) and JPEG (libjpeg) encoding and decoding of RGBA8 pixel rows
// stored bottom-up. Encoders expect pixels.size() == width * height (else
// std::invalid_argument). Decoding never trusts the input: damaged data, an
// unknown format or an image past the limits gives a failure with a message.
class ImageCodec {
public:
    // Largest side, and largest pixel count, a decoded image may have.
    static constexpr int MAX_SIDE = 16384;
    static constexpr std::int64_t MAX_PIXELS = std::int64_t{1} << 26;

    static std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels);
    // Alpha is dropped; quality is clamped to 1..100.
    static std::vector<std::uint8_t> EncodeJpg(int width, int height, std::span<const Color32> pixels, int quality);
    // PNG or JPEG, told apart by their signatures.
    static Result<DecodedImage> Decode(std::span<const std::uint8_t> bytes);
    static Result<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes);
    static Result<DecodedImage> DecodeJpg(std::span<const std::uint8_t> bytes);

    static bool IsPng(std::span<const std::uint8_t> bytes);
    static bool IsJpg(std::span<const std::uint8_t> bytes);
};

} // namespace engine
