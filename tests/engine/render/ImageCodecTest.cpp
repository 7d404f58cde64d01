/*
 * Checks the PNG and JPEG encoders and decoders, partly against libpng and libjpeg called
 * directly. Pixels are held bottom row first while files store the top row first, so a round trip
 * through the codec alone would not notice a missing flip. Other tests forge or damage encoded
 * files and expect a decode to return a result holding either a consistent image or an error,
 * while wrong arguments to an encoder throw.
 */
#include "engine/render/ImageCodec.h"
#include <algorithm>
#include <stdexcept>
#include <vector>
#include <cstdio>
#include <gtest/gtest.h>
#include <png.h>
#include <jpeglib.h>

using engine::Color32;
using engine::ImageCodec;

namespace {

// Big-endian 32-bit value, as PNG headers store them.
void PutBE(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    // Needs four bytes from the given offset on. 16000, which is 0x3E80, is stored as 00 00 3E 80.
    out[at] = static_cast<std::uint8_t>(v >> 24);
    out[at + 1] = static_cast<std::uint8_t>(v >> 16);
    out[at + 2] = static_cast<std::uint8_t>(v >> 8);
    out[at + 3] = static_cast<std::uint8_t>(v);
}

// The CRC-32 that PNG chunks carry (reflected, polynomial 0xEDB88320).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from zero gives all ones or all zeros, so the polynomial is
        // applied only when the bit shifted out was 1, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

TEST(ImageCodec, EncodersRefuseAPixelCountThatDoesNotMatchTheSize) {
    // Five pixels fit neither 2 x 2 = 4 nor 0 x 5 = 0.
    const std::vector<Color32> pixels(5);
    EXPECT_THROW(ImageCodec::EncodePng(2, 2, pixels), std::invalid_argument);
    EXPECT_THROW(ImageCodec::EncodeJpg(2, 2, pixels, 80), std::invalid_argument);
    EXPECT_THROW(ImageCodec::EncodePng(0, 5, pixels), std::invalid_argument);
}

TEST(ImageCodec, TellsTheFormatsApartBySignature) {
    const std::vector<Color32> pixels(4, Color32(1, 2, 3, 4));
    const auto png = ImageCodec::EncodePng(2, 2, pixels);
    const auto jpg = ImageCodec::EncodeJpg(2, 2, pixels, 80);
    EXPECT_TRUE(ImageCodec::IsPng(png));
    EXPECT_FALSE(ImageCodec::IsJpg(png));
    EXPECT_TRUE(ImageCodec::IsJpg(jpg));
    EXPECT_FALSE(ImageCodec::IsPng(jpg));
}

TEST(ImageCodec, RefusesAPngHeaderClaimingAHugeImageBeforeAllocating) {
    const std::vector<Color32> pixels(1, Color32(1, 2, 3, 4));
    std::vector<std::uint8_t> png = ImageCodec::EncodePng(1, 1, pixels);
    // The IHDR chunk: length at 8, type at 12, width and height at 16 and 20, CRC at 29.
    PutBE(png, 16, 16000);
    // 16000 x 16000 pixels at 4 bytes each would take 1,024,000,000 bytes, from a file that holds
    // a single pixel.
    PutBE(png, 20, 16000);
    // The checksum covers the 4 type bytes and 13 data bytes, and must be computed after both
    // sizes are written. With a stale one the file could be refused as damaged before its size is
    // judged.
    PutBE(png, 29, Crc32(png.data() + 12, 17));
    const auto result = ImageCodec::DecodePng(png);
    ASSERT_FALSE(result.IsOk());
    EXPECT_NE(result.Error().find("past the limits"), std::string::npos) << result.Error();
}

TEST(ImageCodec, HigherJpegQualityGivesLargerFiles) {
    std::vector<Color32> pixels(64 * 64);
    // The products wrap at 256 and give a busy pattern; a flat image would leave quality little
    // detail to discard.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Color32(static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13),
                            static_cast<std::uint8_t>(i), 255);
    EXPECT_LT(ImageCodec::EncodeJpg(64, 64, pixels, 10).size(), ImageCodec::EncodeJpg(64, 64, pixels, 95).size());
    EXPECT_NO_THROW(ImageCodec::EncodeJpg(64, 64, pixels, 0)) << "quality is clamped, not refused";
}

// The files themselves run top-down: read them with the libraries directly
// (top row first) to check that our bottom-up rows are turned the right way.
TEST(ImageCodec, FilesStoreTheTopRowFirst) {
    // Two columns, two rows: red on the top row, blue on the bottom row.
    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255);
    const std::vector<Color32> bottomUp = {blue, blue, red, red};

    const auto png = ImageCodec::EncodePng(2, 2, bottomUp);
    png_image image{};
    // libpng checks the version field, so it must be set before the first call.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // Reading the header fills in the format, so ours is set after it, and before the buffer size,
    // which depends on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> topDown(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, topDown.data(), 0, nullptr));
    EXPECT_EQ(topDown[0], 255) << "first stored row is red";
    EXPECT_EQ(topDown[2], 0);
    // A row is 2 pixels of 4 bytes, so the second starts at 8, and 2 more reach its blue channel.
    EXPECT_EQ(topDown[8 + 2], 255) << "second stored row is blue";

    // JPEG halves the colour resolution: use flat 16-row halves.
    std::vector<Color32> halves(16 * 32, blue);
    // Rows are bottom-up, so the first 16 * 16 pixels are the lower half and stay blue.
    std::fill(halves.begin() + 16 * 16, halves.end(), red);
    const auto jpg = ImageCodec::EncodeJpg(16, 32, halves, 95);
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    // The error handler has to be in place before the decompressor is created, since creation may
    // already report through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpg.data(), static_cast<unsigned long>(jpg.size()));
    ASSERT_EQ(jpeg_read_header(&cinfo, TRUE), JPEG_HEADER_OK);
    // Reading the header sets a default output colour space, so the choice goes between that call
    // and the start of decompression.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // Holds a single scanline, 16 * 3 = 48 bytes. Each read overwrites it, so after the loop it
    // contains the last row of the file.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(cinfo.output_width) * 3);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    // JPEG is lossy, so the channels are held to wide limits and not to 255 and 0.
    EXPECT_GT(row[0], 200) << "first scanline is red";
    EXPECT_LT(row[2], 60);
    while (cinfo.output_scanline < cinfo.output_height) jpeg_read_scanlines(&cinfo, rows, 1);
    EXPECT_LT(row[0], 60) << "last scanline is blue";
    EXPECT_GT(row[2], 200);
    // Finishing is allowed only once all the scanlines have been read.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// Every cut-off and a run of flipped bytes either decode to an image of the
// right size or fail with a message; nothing reads or writes out of bounds.
TEST(ImageCodec, TruncatedAndCorruptedFilesAreHandled) {
    std::vector<Color32> pixels(12 * 10);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Color32(static_cast<std::uint8_t>(i * 5), static_cast<std::uint8_t>(i * 3), 60, 255);
    for (const auto& file : {ImageCodec::EncodePng(12, 10, pixels), ImageCodec::EncodeJpg(12, 10, pixels, 80)}) {
        // Starts with an empty file and stops one byte short of the whole one.
        for (std::size_t n = 0; n < file.size(); ++n) {
            const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
            const auto result = ImageCodec::Decode(cut);
            if (result) {
                // Compared with the size the result reports, not with 12 x 10, since damage may
                // alter the header. Widening the width first keeps the product from overflowing an
                // int.
                EXPECT_EQ(result.Value().pixels.size(),
                          static_cast<std::size_t>(result.Value().width) * result.Value().height);
            } else {
                EXPECT_FALSE(result.Error().empty());
            }
        }
        // Starting at 2 leaves the first two bytes alone, which for JPEG are its start marker, so
        // the damaged file still reaches the JPEG decoder.
        for (std::size_t at = 2; at < file.size(); at += 3) {
            std::vector<std::uint8_t> flipped = file;
            // XOR with a nonzero value always changes the byte; this one flips four of its bits.
            flipped[at] ^= 0xA5;
            const auto result = ImageCodec::Decode(flipped);
            if (result) {
                EXPECT_EQ(result.Value().pixels.size(),
                          static_cast<std::size_t>(result.Value().width) * result.Value().height);
            }
        }
    }
}
