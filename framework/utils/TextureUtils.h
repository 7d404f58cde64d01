#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace Frameworks::Utils {

// Stateless operations on an editable texture held in memory (pixels row by
// row from the bottom). Operations that take an apply flag upload the pixels
// only when it is set. Arguments that would reach outside the pixels are
// refused with std::invalid_argument before anything is written.
class TextureUtils {
public:
    enum class TextureRotation { Left = 0, Right = 1, HalfCircle = 2 };
    enum class TextureFlipDirection { Vertical = 0, Horizontal = 1 };

    TextureUtils() = delete;

    // Centres `merge` on `texture` and blends each of its pixels over the one
    // below by its alpha / 255 (alpha included). `merge` may not be wider or
    // taller than `texture`. Does not apply.
    static void Merge(engine::Texture2D& texture, const engine::Texture2D& merge);
    // Exactly 4 bytes a pixel, blue, green, red, alpha, rows from the top of
    // the image down; sets the pixels and applies.
    static void ReadFromBytes(engine::Texture2D& texture, std::span<const std::uint8_t> bytes);
    // Vertical reverses the rows, Horizontal mirrors each row.
    static void Flip(engine::Texture2D& texture, TextureFlipDirection direction, bool apply);
    // Left and Right are quarter turns (counter-clockwise, clockwise) that swap
    // width and height; HalfCircle turns by 180 degrees.
    static void Rotate(engine::Texture2D& texture, TextureRotation rotation, bool apply);
    // Fill with (0, 0, 0, 0).
    static void Clear(engine::Texture2D& texture, bool applyTexture);
    static void Fill(engine::Texture2D& texture, engine::Color32 color, bool applyTexture);
    // Writes the texture as PNG, replacing the file as a whole; a failure carries the system's message.
    static engine::Result<void> SaveToFile(const engine::Texture2D& texture, const std::string& filename);
    // As SaveToFile, as JPEG at quality JPG_QUALITY.
    static engine::Result<void> SaveToJPG(const engine::Texture2D& texture, const std::string& filename);
    // A new texture of the same size and pixels, applied; the caller owns it.
    static std::unique_ptr<engine::Texture2D> Clone(const engine::Texture2D& original);
    // Stamps `colors`, blockWidth to a row from the bottom, with the first at
    // (x, y): a colour with alpha 0 leaves its pixel alone, any other replaces
    // it. Rows are not clipped at the side edges (they run on into the next
    // row); pixels before the first or past the last are skipped. blockHeight
    // is not used: the block ends with `colors`. blockWidth must be at least 1.
    // Does not apply. Returns the mean red value (0..255) of the whole texture.
    static float SetPixels32WithAlpha(engine::Texture2D& texture, int x, int y, int blockWidth, int blockHeight,
                                      std::span<const engine::Color32> colors);

    // `over` blended onto `under`: under + (over - under) * t per channel, t at most 1, truncated.
    static engine::Color32 Blend(engine::Color32 over, engine::Color32 under, float t);

    static constexpr int JPG_QUALITY = 80;
};

} // namespace Frameworks::Utils
