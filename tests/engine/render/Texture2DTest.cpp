/*
 * Exercises a texture's pixel store, its version counter and its PNG and JPEG conversion. Pixels
 * lie row by row from the bottom, and edits reach users of the texture through Apply, which raises
 * the version. Loading an image replaces size and pixels and applies them in one go. Bad sizes,
 * coordinates and pixel counts throw, while undecodable image data comes back as an error result;
 * either way the texture stays as it was.
 */
#include "engine/render/Texture2D.h"
#include <stdexcept>
#include <vector>
#include <gtest/gtest.h>

using engine::Color32;
using engine::Texture2D;

namespace {

// A w x h texture whose pixel (x, y) holds (x, y, x + y * w, 255).
Texture2D Numbered(int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y,
                       Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                               static_cast<std::uint8_t>(x + y * w), 255));
    // The third channel numbers the pixels in storage order, so a swapped row or column shows: in
    // a 5 x 3 texture, (4, 2) holds 4 + 2 * 5 = 14.
    return t;
}

} // namespace

TEST(Texture2D, StartsTransparentAndStoresRowsFromTheBottom) {
    Texture2D t(3, 2);
    EXPECT_EQ(t.GetPixels32().size(), 6u);
    for (const Color32& c : t.GetPixels32()) EXPECT_EQ(c, Color32(0, 0, 0, 0));
    t.SetPixel(2, 1, Color32(9, 8, 7, 6));
    // The index is x + y * width, here 5, the last of six pixels.
    EXPECT_EQ(t.GetPixels32()[2 + 1 * 3], Color32(9, 8, 7, 6));
    EXPECT_EQ(t.GetPixel(2, 1), Color32(9, 8, 7, 6));
}

TEST(Texture2D, RefusesBadSizesCoordinatesAndPixelCounts) {
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture2D(4, -1), std::invalid_argument);
    EXPECT_THROW(Texture2D(Texture2D::MAX_SIZE + 1, 1), std::invalid_argument);
    Texture2D t(2, 2);
    EXPECT_THROW(t.GetPixel(2, 0), std::out_of_range);
    EXPECT_THROW(t.GetPixel(0, -1), std::out_of_range);
    EXPECT_THROW(t.SetPixel(-1, 0, Color32()), std::out_of_range);
    const std::vector<Color32> three(3, Color32(1, 1, 1, 1));
    // A 2 x 2 texture needs exactly four pixels, so three are refused before any is written.
    EXPECT_THROW(t.SetPixels32(three), std::invalid_argument);
    for (const Color32& c : t.GetPixels32()) EXPECT_EQ(c, Color32(0, 0, 0, 0)) << "a refused write changes nothing";
    EXPECT_THROW(t.Reinitialize(0, 1), std::invalid_argument);
    EXPECT_EQ(t.width(), 2);
}

TEST(Texture2D, ApplyBumpsTheVersionAndEditsAloneDoNot) {
    Texture2D t(1, 1);
    const auto first = t.version();
    t.SetPixel(0, 0, Color32(1, 2, 3, 4));
    EXPECT_EQ(t.version(), first);
    t.Apply();
    EXPECT_EQ(t.version(), first + 1);
}

TEST(Texture2D, CopiesAreNewObjectsWithTheSamePixels) {
    Texture2D t = Numbered(2, 2);
    Texture2D copy(t);
    EXPECT_NE(copy.Handle(), t.Handle());
    EXPECT_EQ(copy.GetPixels32(), t.GetPixels32());
}

TEST(Texture2D, PngRoundTripKeepsEveryChannelAndTheRowOrder) {
    Texture2D t = Numbered(5, 3);
    // One pixel with four different channels and a low alpha, which would show a swapped channel
    // or colour lost to transparency.
    t.SetPixel(4, 2, Color32(200, 100, 50, 7));
    const std::vector<std::uint8_t> png = t.EncodeToPNG();
    // Starts at another size, so the load has to resize the texture as well as fill it.
    Texture2D back(1, 1);
    const auto before = back.version();
    ASSERT_TRUE(back.LoadImage(png).IsOk());
    EXPECT_EQ(back.width(), 5);
    EXPECT_EQ(back.height(), 3);
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32());
    EXPECT_GT(back.version(), before) << "a loaded image is applied";
}

TEST(Texture2D, JpegRoundTripIsCloseAndOpaque) {
    // Flat halves survive JPEG nearly exactly; a bottom-up mistake would swap them.
    Texture2D t(16, 16);
    // The colours meet at y = 8, an edge of JPEG's 8 x 8 blocks. The lower half gets an alpha of
    // 40, so reading 255 later proves that alpha was not carried over.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) t.SetPixel(x, y, y < 8 ? Color32(250, 20, 20, 40) : Color32(20, 20, 250, 255));
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(t.EncodeToJPG(90)).IsOk());
    ASSERT_EQ(back.width(), 16);
    ASSERT_EQ(back.height(), 16);
    // Rows 2 and 13 are well away from the seam, where compression could blend the colours.
    const Color32 bottom = back.GetPixel(3, 2), top = back.GetPixel(3, 13);
    EXPECT_NEAR(bottom.r, 250, 12);
    EXPECT_NEAR(bottom.b, 20, 12);
    EXPECT_EQ(bottom.a, 255) << "JPEG has no alpha";
    EXPECT_NEAR(top.b, 250, 12);
    EXPECT_NEAR(top.r, 20, 12);
}

TEST(Texture2D, DamagedOrUnknownDataIsRefusedAndLeavesTheTextureAlone) {
    Texture2D source = Numbered(4, 4);
    std::vector<std::uint8_t> png = source.EncodeToPNG();
    std::vector<std::uint8_t> jpg = source.EncodeToJPG();
    // No data, bytes with no known signature, a PNG cut inside its header chunk, and a JPEG cut
    // after four bytes.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {1, 2, 3, 4, 5, 6, 7, 8, 9},
        std::vector<std::uint8_t>(png.begin(), png.begin() + 20),
        std::vector<std::uint8_t>(jpg.begin(), jpg.begin() + 4),
    };
    for (const auto& bytes : cases) {
        Texture2D t = Numbered(2, 2);
        const auto version = t.version();
        const auto result = t.LoadImage(bytes);
        EXPECT_FALSE(result.IsOk()) << bytes.size() << " bytes";
        EXPECT_FALSE(result.Error().empty());
        EXPECT_EQ(t.width(), 2);
        EXPECT_EQ(t.GetPixels32(), Numbered(2, 2).GetPixels32());
        // An unchanged version matters as much as unchanged pixels, as a raised one would announce
        // new content.
        EXPECT_EQ(t.version(), version);
    }
}
