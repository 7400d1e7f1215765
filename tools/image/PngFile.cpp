/*
 * Reads and writes PNG files through libpng, whose errors come back as a jump to the setjmp point
 * of the running function. ReadPng and WritePngBytes keep the same order: open the file, create
 * the structs with a message string as error pointer, set the jump point, and only then transfer
 * data. WritePng passes its pixels on to WritePngBytes, while PngSize picks the size out of the
 * first bytes without creating any libpng struct.
 */
#include "PngFile.h"

#include "kit/ImageLimits.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace toolimage {

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by longjmp; these keep the message for the caller.
void OnError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    // The text is copied before the jump, because the buffer behind it may belong to a function
    // that the jump abandons.
    if (text) *text = message;
    // libpng requires that an error handler does not return.
    png_longjmp(png, 1);
}
// An empty handler keeps warnings quiet; without one libpng prints them to stderr.
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePngBytes(const std::string& path, const std::uint8_t* pixels, int width, int height, int channels,
                   std::string* error, int compression) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        if (error) *error = path + ": cannot be created";
        return false;
    }
    std::string message;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // info is null when either struct could not be made, so one test covers both, and the destroy
    // call accepts a null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        if (error) *error = "out of memory";
        return false;
    }
    // A libpng error further down resumes here with a nonzero result. OnError has filled message
    // by then, and the File owner closes the handle on return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (error) *error = path + ": " + message;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, compression);
    png_write_info(png, info);
    // Rows are packed without padding: 10 pixels of 4 channels take 40 bytes.
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + stride * static_cast<std::size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may fail to reach the disk only at closing, so the handle is released from its
    // owner and closed here, where the result can be checked. Without the release it would be
    // closed twice.
    if (std::fclose(file.release()) != 0) {
        if (error) *error = path + ": write failed";
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const Image& image, std::string* error, int compression) {
    // Rgb is three packed bytes, exactly libpng's row layout.
    static_assert(sizeof(Rgb) == 3);
    return WritePngBytes(path, reinterpret_cast<const std::uint8_t*>(image.Pixels.data()), image.Width, image.Height, 3,
                         error, compression);
}

bool PngSize(const std::string& path, int& width, int& height) {
    File file(std::fopen(path.c_str(), "rb"));
    // 24 bytes hold the 8-byte signature, the chunk's length and type at 4 bytes each, then width
    // at 16 and height at 20.
    unsigned char header[24];
    if (!file || std::fread(header, 1, sizeof header, file.get()) != sizeof header || png_sig_cmp(header, 0, 8) != 0)
        return false;
    // The first chunk is IHDR: width and height, big-endian, right after its type.
    auto be32 = [&](int at) {
        // Bytes 0, 0, 1, 44 give 256 + 44 = 300.
        return (static_cast<long>(header[at]) << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    // A top byte of 0x80 or more comes out negative where long has 32 bits and far above a million
    // where it has 64, so the range test refuses it either way. The caller's width and height are
    // set only after every test has passed.
    const long w = be32(16), h = be32(20);
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R' || w <= 0 || h <= 0 ||
        w > 1'000'000 || h > 1'000'000)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ReadPng(const std::string& path, Image& image, std::string* error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        if (error) *error = path + ": cannot be opened";
        return false;
    }
    std::string message;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        if (error) *error = "out of memory";
        return false;
    }
    // Made before setjmp and never reassigned after it, so a longjmp cannot
    // leave the owner in an indeterminate state; only the pointee changes.
    const auto result = std::make_unique<Image>();
    // Both libpng's own errors and the png_error calls below land here, which keeps the cleanup in
    // one place.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (error) *error = path + ": " + message;
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The game's own limits: a painting it would read, the tools read back.
    if (!kit::ImageSizeFits(width, height)) png_error(png, "image size out of range");
    // These transforms bring every colour type to three 8-bit channels. Expanding turns palettes
    // into RGB, small grey depths into 8 bits and transparency chunks into alpha, which is then
    // stripped along with any real alpha channel.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    // Needed after the transforms are set, so that the row size asked for next describes the
    // converted rows.
    png_read_update_info(png, info);
    // png_read_row writes this many bytes into a row of width Rgb values, so a larger row would
    // run past it.
    if (png_get_rowbytes(png, info) != width * 3) png_error(png, "unexpected pixel layout");
    *result = Image(static_cast<int>(width), static_cast<int>(height));
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, reinterpret_cast<png_bytep>(&result->Pixels[static_cast<std::size_t>(y) * width]), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // The caller's image is replaced only once the end of the file has been read; a failed read
    // leaves it as it was.
    image = std::move(*result);
    return true;
}

}  // namespace toolimage
