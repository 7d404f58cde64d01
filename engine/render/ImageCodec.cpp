/*
 * Converts between bottom-up RGBA pixel rows and PNG or JPEG bytes. PNG goes through libpng's
 * simplified png_image calls, which report errors by return value. JPEG goes through libjpeg,
 * whose fatal errors leave by longjmp, so its work is split into Run functions that each call
 * setjmp and report true or false. The public methods allocate buffers before a stage needs them,
 * then turn a failed stage into an exception when encoding or a failed Result when decoding. Both
 * decoders check the size in the header before allocating pixels.
 */
#include "engine/render/ImageCodec.h"
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <png.h>
#include <jpeglib.h>

namespace engine {

static_assert(sizeof(Color32) == 4, "pixels are handed to the codecs as packed RGBA bytes");

namespace {

// The sides are checked before the pixel count, so the casts to size_t below see no negative
// value.
void CheckInput(int width, int height, std::span<const Color32> pixels) {
    if (width < 1 || height < 1 || width > ImageCodec::MAX_SIDE || height > ImageCodec::MAX_SIDE)
        throw std::invalid_argument("[ImageCodec] Image size " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is out of range.");
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("[ImageCodec] Expected " +
                                    std::to_string(std::size_t(width) * std::size_t(height)) + " pixels, got " +
                                    std::to_string(pixels.size()) + ".");
}

// Both limits matter: 16384 x 4096 is exactly 67108864 pixels and passes, while 16384 x 4097 has
// permitted sides but too many pixels. The long long parameters keep the product from overflowing
// once the sides have passed.
bool WithinLimits(long long width, long long height) {
    return width >= 1 && height >= 1 && width <= ImageCodec::MAX_SIDE && height <= ImageCodec::MAX_SIDE &&
        width * height <= ImageCodec::MAX_PIXELS;
}

std::string SizeRefusal(long long width, long long height) {
    return "[ImageCodec] Image size " + std::to_string(width) + " x " + std::to_string(height) + " is past the limits.";
}

// libjpeg reports fatal errors through error_exit, which must not return:
// it jumps back to the setjmp of the stage that is running. Everything a
// stage touches after its setjmp lives on the heap (the state structs), so
// no automatic object is left indeterminate by the jump.
struct JpegError {
    // Must stay the first member: libjpeg holds just a pointer to this base, and OnJpegError casts
    // that pointer back to the whole JpegError.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The text is formatted before the jump, while cinfo still holds the error's code and parameters.
// It stays in JpegError, where the caller reads it after the stage has returned false.
void OnJpegError(j_common_ptr cinfo) {
    auto* error = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings (a truncated stream, for one) go nowhere: the decoder goes on with what it has.
void OnJpegMessage(j_common_ptr) {}

// jpeg_std_error fills in the whole handler table, so the two replacements must be set after it.
// This has to run before the jpeg_create call, which can itself report an error through the table.
void InstallErrors(JpegError& error, jpeg_error_mgr*& slot) {
    slot = jpeg_std_error(&error.base);
    error.base.error_exit = OnJpegError;
    error.base.output_message = OnJpegMessage;
    error.message[0] = '\0';
}

struct JpegEncodeState {
    jpeg_compress_struct cinfo{};
    JpegError error{};
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    std::vector<JSAMPLE> row;
};

// Needs s->row already sized to 3 * width. Returns false after a libjpeg error, with the reason in
// s->error.message; cinfo is destroyed on both ways out, while s->out is left for the caller to
// free.
bool RunJpegEncode(JpegEncodeState* s, int width, int height, const Color32* pixels, int quality) {
    InstallErrors(s->error, s->cinfo.err);
    if (setjmp(s->error.jump)) {
        jpeg_destroy_compress(&s->cinfo);
        return false;
    }
    jpeg_create_compress(&s->cinfo);
    jpeg_mem_dest(&s->cinfo, &s->out, &s->outSize);
    s->cinfo.image_width = static_cast<JDIMENSION>(width);
    s->cinfo.image_height = static_cast<JDIMENSION>(height);
    s->cinfo.input_components = 3;
    s->cinfo.in_color_space = JCS_RGB;
    // Defaults depend on in_color_space and overwrite the quality tables, so this call belongs
    // after the input fields and before jpeg_set_quality.
    jpeg_set_defaults(&s->cinfo);
    jpeg_set_quality(&s->cinfo, quality, TRUE);
    jpeg_start_compress(&s->cinfo, TRUE);
    JSAMPROW rows[1] = {s->row.data()};
    // jpeg_write_scanlines advances next_scanline, which ends the loop. With a height of 4,
    // scanline 0 reads our row 3 and scanline 3 reads our row 0.
    while (s->cinfo.next_scanline < s->cinfo.image_height) {
        // JPEG rows run from the top; ours from the bottom.
        const Color32* src =
            pixels + static_cast<std::size_t>(height - 1 - static_cast<int>(s->cinfo.next_scanline)) * width;
        for (int x = 0; x < width; ++x) {
            s->row[3 * x] = src[x].r;
            s->row[3 * x + 1] = src[x].g;
            s->row[3 * x + 2] = src[x].b;
        }
        jpeg_write_scanlines(&s->cinfo, rows, 1);
    }
    // Flushes the remaining data and stores the final buffer and length in s->out and s->outSize,
    // so neither is read before this.
    jpeg_finish_compress(&s->cinfo);
    jpeg_destroy_compress(&s->cinfo);
    return true;
}

struct JpegDecodeState {
    jpeg_decompress_struct cinfo{};
    JpegError error{};
    // Tells DecodeJpg whether cinfo was set up and so has to be destroyed after a failure.
    bool created = false;
    DecodedImage image;
    std::vector<JSAMPLE> row;
};

// Stops after the header so that DecodeJpg can check the size and allocate before any pixels are
// decoded. On success cinfo stays open for RunJpegPixels.
bool RunJpegHeader(JpegDecodeState* s, const std::uint8_t* data, std::size_t size) {
    InstallErrors(s->error, s->cinfo.err);
    if (setjmp(s->error.jump)) return false;
    jpeg_create_decompress(&s->cinfo);
    s->created = true;
    jpeg_mem_src(&s->cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&s->cinfo, TRUE);
    // jpeg_read_header picks a default output space, so this must follow it. Grey images then also
    // come out as three components per pixel.
    s->cinfo.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&s->cinfo);
    return true;
}

bool RunJpegPixels(JpegDecodeState* s) {
    // A new setjmp is required here: the jump target saved in RunJpegHeader died when that
    // function returned.
    if (setjmp(s->error.jump)) return false;
    jpeg_start_decompress(&s->cinfo);
    // The row and pixel buffers were sized from the earlier dimensions and three components, so
    // another layout would write past them. No libjpeg error has occurred here, so the message is
    // filled in by hand.
    if (s->cinfo.output_components != 3 || static_cast<int>(s->cinfo.output_width) != s->image.width ||
        static_cast<int>(s->cinfo.output_height) != s->image.height) {
        std::snprintf(s->error.message, sizeof s->error.message, "unexpected decoder output layout");
        return false;
    }
    JSAMPROW rows[1] = {s->row.data()};
    while (s->cinfo.output_scanline < s->cinfo.output_height) {
        // Taken before jpeg_read_scanlines, which advances output_scanline. With a height of 4,
        // the first scanline lands in row 3.
        const int y = s->image.height - 1 - static_cast<int>(s->cinfo.output_scanline);
        jpeg_read_scanlines(&s->cinfo, rows, 1);
        Color32* dst = s->image.pixels.data() + static_cast<std::size_t>(y) * s->image.width;
        for (int x = 0; x < s->image.width; ++x)
            dst[x] = Color32(s->row[3 * x], s->row[3 * x + 1], s->row[3 * x + 2], 255);
    }
    jpeg_finish_decompress(&s->cinfo);
    return true;
}

} // namespace

bool ImageCodec::IsPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::equal(SIGNATURE, SIGNATURE + 8, bytes.begin());
}

bool ImageCodec::IsJpg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, std::span<const Color32> pixels) {
    CheckInput(width, height, pixels);
    png_image image{};
    // libpng refuses a png_image whose version is not set.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // This is an upper bound for the compressed size, so one write is enough; size comes back as
    // the bytes really written and the buffer is cut to it.
    std::vector<std::uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = out.size();
    // A negative stride: the bottom row comes first in our buffer.
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), -static_cast<png_int_32>(width) * 4,
                                   nullptr))
        throw std::runtime_error(std::string("[ImageCodec] PNG encoding failed: ") + image.message);
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> ImageCodec::EncodeJpg(int width, int height, std::span<const Color32> pixels, int quality) {
    CheckInput(width, height, pixels);
    auto state = std::make_unique<JpegEncodeState>();
    state->row.resize(static_cast<std::size_t>(width) * 3);
    const bool ok = RunJpegEncode(state.get(), width, height, pixels.data(), std::clamp(quality, 1, 100));
    std::vector<std::uint8_t> out;
    if (ok && state->out) out.assign(state->out, state->out + state->outSize);
    // jpeg_mem_dest allocates with malloc when it is given a null buffer, so the result is
    // released with free, not delete.
    std::free(state->out);
    if (!ok) throw std::runtime_error(std::string("[ImageCodec] JPEG encoding failed: ") + state->error.message);
    return out;
}

Result<DecodedImage> ImageCodec::DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        const std::string message = image.message;
        png_image_free(&image);
        return Result<DecodedImage>::Fail("[ImageCodec] Not a readable PNG image: " + message);
    }
    // The size comes from the header alone, so a tiny file claiming a huge image is refused before
    // the pixel buffer is allocated.
    if (!WithinLimits(image.width, image.height)) {
        const std::string refusal = SizeRefusal(image.width, image.height);
        png_image_free(&image);
        return Result<DecodedImage>::Fail(refusal);
    }
    image.format = PNG_FORMAT_RGBA;
    DecodedImage decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.pixels.resize(static_cast<std::size_t>(decoded.width) * decoded.height);
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), -static_cast<png_int_32>(decoded.width) * 4,
                               nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        return Result<DecodedImage>::Fail("[ImageCodec] Damaged PNG image: " + message);
    }
    // No png_image_free is needed here, because png_image_finish_read releases libpng's state
    // itself.
    return Result<DecodedImage>::Ok(std::move(decoded));
}

Result<DecodedImage> ImageCodec::DecodeJpg(std::span<const std::uint8_t> bytes) {
    auto state = std::make_unique<JpegDecodeState>();
    // Shared exit for failures after the state exists. The message is passed by value, so it no
    // longer depends on the state when cinfo is destroyed.
    auto fail = [&](std::string message) {
        if (state->created) jpeg_destroy_decompress(&state->cinfo);
        return Result<DecodedImage>::Fail(std::move(message));
    };
    if (!RunJpegHeader(state.get(), bytes.data(), bytes.size()))
        return fail(std::string("[ImageCodec] Not a readable JPEG image: ") + state->error.message);
    if (!WithinLimits(state->cinfo.output_width, state->cinfo.output_height))
        return fail(SizeRefusal(state->cinfo.output_width, state->cinfo.output_height));
    state->image.width = static_cast<int>(state->cinfo.output_width);
    state->image.height = static_cast<int>(state->cinfo.output_height);
    state->image.pixels.resize(static_cast<std::size_t>(state->image.width) * state->image.height);
    state->row.resize(static_cast<std::size_t>(state->image.width) * 3);
    if (!RunJpegPixels(state.get()))
        return fail(std::string("[ImageCodec] Damaged JPEG image: ") + state->error.message);
    jpeg_destroy_decompress(&state->cinfo);
    return Result<DecodedImage>::Ok(std::move(state->image));
}

Result<DecodedImage> ImageCodec::Decode(std::span<const std::uint8_t> bytes) {
    // Input too short for either signature, including an empty span, falls through to the failure
    // below.
    if (IsPng(bytes)) return DecodePng(bytes);
    if (IsJpg(bytes)) return DecodeJpg(bytes);
    return Result<DecodedImage>::Fail("[ImageCodec] The data is neither a PNG nor a JPEG image.");
}

} // namespace engine
