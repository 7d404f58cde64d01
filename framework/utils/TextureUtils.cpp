/*
 * Edits textures through the pixels they hold in memory, and copies them or writes them to image
 * files. Pixel (x, y) sits at index x + y * width, with row 0 at the bottom. Merge and
 * SetPixels32WithAlpha both combine colours through Blend and leave Apply to the caller. A quarter
 * turn is the one edit that rebuilds the texture, because its width and height change places.
 */
#include "framework/utils/TextureUtils.h"
#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>
#include "engine/platform/TextFile.h"

namespace Frameworks::Utils {

using engine::Color32;
using engine::Texture2D;

namespace {

std::string SizeText(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

engine::Result<void> WriteBytes(const std::string& filename, const std::vector<std::uint8_t>& bytes) {
    // The explicit length matters: encoded images contain zero bytes, which would end a plain C
    // string.
    return engine::TextFile::WriteAtomic(filename,
                                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

Color32 TextureUtils::Blend(Color32 over, Color32 under, float t) {
    // Clamping t keeps each result between the two channel values, so the cast below stays within
    // 0..255.
    t = t > 1 ? 1 : (t > 0 ? t : 0); // NaN reads as 0
    auto channel = [t](std::uint8_t a, std::uint8_t b) {
        // The fraction is cut off, not rounded: 255 over 0 at t = 0.5 is 127.5 and gives 127.
        return static_cast<std::uint8_t>(static_cast<float>(b) + (static_cast<float>(a) - static_cast<float>(b)) * t);
    };
    return {channel(over.r, under.r), channel(over.g, under.g), channel(over.b, under.b), channel(over.a, under.a)};
}

void TextureUtils::Merge(Texture2D& texture, const Texture2D& merge) {
    const int W = texture.width(), H = texture.height();
    const int w = merge.width(), h = merge.height();
    if (w > W || h > H)
        throw std::invalid_argument("[TextureUtils] Merge: a " + SizeText(w, h) + " texture does not fit on " +
                                    SizeText(W, H) + ".");
    // Each half is rounded down by itself: W = 5 and w = 2 give 2 - 1 = 1. Given the size check
    // above, the offset is not negative and offset plus size stays within the texture.
    const int offsetX = W / 2 - w / 2;
    const int offsetY = H / 2 - h / 2;
    const auto& source = merge.GetPixels32();
    auto target = texture.pixels();
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            const Color32 over = source[static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * w];
            Color32& under = target[static_cast<std::size_t>(j + offsetX) + static_cast<std::size_t>(i + offsetY) * W];
            // Alpha is blended like the colours, so a pixel of alpha 128 over an opaque one leaves
            // 191, not 255.
            under = Blend(over, under, over.a / 255.0f);
        }
    }
}

void TextureUtils::ReadFromBytes(Texture2D& texture, std::span<const std::uint8_t> bytes) {
    const int W = texture.width(), H = texture.height();
    const std::size_t count = static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
    if (bytes.size() != count * 4)
        throw std::invalid_argument("[TextureUtils] ReadFromBytes: a " + SizeText(W, H) + " texture needs " +
                                    std::to_string(count * 4) + " bytes, got " + std::to_string(bytes.size()) + ".");
    auto target = texture.pixels();
    // With a width of 0, count is 0 as well, so the divisions by W are not reached.
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t x = k % static_cast<std::size_t>(W);
        // The bytes start at the top row and the texture at the bottom one. In a texture 2 wide
        // and 3 high, k = 1 goes to (1, 2) and k = 5 to (1, 0).
        const std::size_t y = static_cast<std::size_t>(H) - 1 - k / static_cast<std::size_t>(W);
        const std::uint8_t* group = bytes.data() + 4 * k;
        target[x + y * W] = Color32(group[2], group[1], group[0], group[3]);
    }
    texture.Apply();
}

void TextureUtils::Flip(Texture2D& texture, TextureFlipDirection direction, bool apply) {
    const int W = texture.width(), H = texture.height();
    auto px = texture.pixels();
    if (direction == TextureFlipDirection::Vertical) {
        // Each swap settles two rows, so half the height is enough; the middle row of an odd
        // height stays where it is.
        for (int y = 0; y < H / 2; ++y)
            std::swap_ranges(px.begin() + static_cast<std::ptrdiff_t>(y) * W,
                             px.begin() + static_cast<std::ptrdiff_t>(y + 1) * W,
                             px.begin() + static_cast<std::ptrdiff_t>(H - 1 - y) * W);
    } else {
        for (int y = 0; y < H; ++y)
            std::reverse(px.begin() + static_cast<std::ptrdiff_t>(y) * W,
                         px.begin() + static_cast<std::ptrdiff_t>(y + 1) * W);
    }
    if (apply) texture.Apply();
}

void TextureUtils::Rotate(Texture2D& texture, TextureRotation rotation, bool apply) {
    if (rotation == TextureRotation::HalfCircle) {
        auto px = texture.pixels();
        // Reversing the whole sequence reverses the rows and the columns at once, which is a half
        // turn and keeps the size.
        std::reverse(px.begin(), px.end());
    } else {
        const int W = texture.width(), H = texture.height();
        const auto& old = texture.GetPixels32();
        std::vector<Color32> turned;
        turned.reserve(old.size());
        // Column by column of the old image, each from its top row down.
        for (int c = 0; c < W; ++c)
            for (int r = H - 1; r >= 0; --r)
                turned.push_back(old[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * W]);
        // The loop above yields the left turn, and reversing it adds a half turn, which makes it
        // the right turn. For a single row A, B the left turn is A, B from the bottom up, and the
        // right turn is B, A.
        if (rotation == TextureRotation::Right) std::reverse(turned.begin(), turned.end());
        // Each old column has become a row of H pixels, hence the swapped arguments. All old
        // pixels are in turned by now, so resizing cannot lose them, and SetPixels32 then finds
        // the matching size.
        texture.Reinitialize(H, W);
        texture.SetPixels32(turned);
    }
    if (apply) texture.Apply();
}

void TextureUtils::Clear(Texture2D& texture, bool applyTexture) { Fill(texture, Color32(0, 0, 0, 0), applyTexture); }

void TextureUtils::Fill(Texture2D& texture, Color32 color, bool applyTexture) {
    auto px = texture.pixels();
    std::fill(px.begin(), px.end(), color);
    if (applyTexture) texture.Apply();
}

engine::Result<void> TextureUtils::SaveToFile(const Texture2D& texture, const std::string& filename) {
    return WriteBytes(filename, texture.EncodeToPNG());
}

engine::Result<void> TextureUtils::SaveToJPG(const Texture2D& texture, const std::string& filename) {
    return WriteBytes(filename, texture.EncodeToJPG(JPG_QUALITY));
}

std::unique_ptr<Texture2D> TextureUtils::Clone(const Texture2D& original) {
    auto copy = std::make_unique<Texture2D>(original.width(), original.height());
    copy->SetPixels32(original.GetPixels32());
    copy->Apply();
    return copy;
}

float TextureUtils::SetPixels32WithAlpha(Texture2D& texture, int x, int y, int blockWidth, int /*blockHeight*/,
                                         std::span<const Color32> colors) {
    if (blockWidth < 1)
        throw std::invalid_argument("[TextureUtils] SetPixels32WithAlpha: block width " + std::to_string(blockWidth) +
                                    " is below 1.");
    const long long W = texture.width();
    const long long total = W * texture.height();
    auto px = texture.pixels();
    // Computed in 64 bits because y * W may exceed an int. A negative p is allowed: the loop then
    // uses up colours without writing until p reaches 0.
    long long p = static_cast<long long>(x) + static_cast<long long>(y) * W;
    std::size_t i = 0;
    while (p < total && i < colors.size()) {
        if (p >= 0) {
            const Color32 over = colors[i];
            // The factor is only 1 or 0, so Blend either copies the colour, alpha included, or
            // keeps the pixel.
            px[static_cast<std::size_t>(p)] = Blend(over, px[static_cast<std::size_t>(p)], over.a > 0 ? 1.0f : 0.0f);
        }
        ++i;
        ++p;
        // After each full block row, p returns to the starting column one row up: with W = 10,
        // blockWidth = 3 and a start at 12, it visits 12, 13 and 14, then 15 + 7 = 22. A block
        // wider than the texture moves p back, but the loop still ends because i rises on each
        // pass.
        if (i % static_cast<std::size_t>(blockWidth) == 0) p += W - blockWidth;
    }
    // Summed as integers, so the total is exact until the final division. Pixels the stamp did not
    // touch count as well.
    unsigned long long red = 0;
    for (const Color32& c : px) red += c.r;
    return static_cast<float>(static_cast<double>(red) / static_cast<double>(total));
}

} // namespace Frameworks::Utils
