/*
 * Holds the pixel operations of Image and writes images as BMP or PNG. The copying methods clip
 * pixel by pixel, so callers may place a source partly or wholly outside. EncodeBmp builds the
 * complete file in memory and WriteBmp only stores it. WritePng passes its pixels to
 * WritePngBytes, which does the libpng work for both RGB and RGBA data.
 */
#include "Image.h"

#include <png.h>

#include <cstdio>
#include <fstream>

namespace sprites {

// The cast comes before the multiplication so that the pixel count is worked out in size_t, not
// int.
Image::Image(int width, int height, Rgb fill)
    : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height, fill) {}

void Image::Blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.Height; ++sy)
        for (int sx = 0; sx < src.Width; ++sx)
            if (Contains(x + sx, y + sy)) At(x + sx, y + sy) = src.At(sx, sy);
}

// The test is for exact black, so a near-black such as (1, 0, 0) is still copied.
void Image::BlitKeyed(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.Height; ++sy)
        for (int sx = 0; sx < src.Width; ++sx)
            if (Contains(x + sx, y + sy) && !(src.At(sx, sy) == Rgb{}))
                At(x + sx, y + sy) = src.At(sx, sy);
}

Image Image::Mirrored() const {
    Image out(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) out.At(Width - 1 - x, y) = At(x, y);
    return out;
}

namespace {

// BMP stores numbers low byte first: 0x1234 becomes 34 12. Shifting bytes out gives that order on
// any host.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Image& image) {
    // Rows are rounded up to a multiple of four bytes: 5 pixels take 15 bytes and are stored as
    // 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(image.Width) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(image.Height);
    std::vector<uint8_t> out;
    out.reserve(54 + dataBytes);
    out.push_back('B');
    out.push_back('M');
    // The headers take 54 bytes, 14 for the file header and 40 for the info header. This field is
    // the whole file's size, and the 54 written two fields later is the offset of the pixels.
    Put32(out, 54 + dataBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);  // BITMAPINFOHEADER
    Put32(out, static_cast<uint32_t>(image.Width));
    Put32(out, static_cast<uint32_t>(image.Height));  // positive: bottom-up rows
    // One colour plane, then 24 bits per pixel.
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, dataBytes);
    Put32(out, 2835);  // 72 dpi, as most painting programs write it
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // The positive height in the header promises bottom-up rows, so this order and that sign must
    // change together.
    for (int y = image.Height - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width; ++x) {
            const Rgb& p = image.At(x, y);
            // BMP stores blue first, the reverse of Rgb.
            out.push_back(p.B);
            out.push_back(p.G);
            out.push_back(p.R);
        }
        for (uint32_t pad = static_cast<uint32_t>(image.Width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

bool WriteBmp(const std::string& path, const Image& image, std::string* error) {
    const std::vector<uint8_t> bytes = EncodeBmp(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a full disk is noticed here. A failed open
    // also leaves the stream in a failed state and ends in the same error.
    file.close();
    if (!file) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    // Rgb is three packed bytes, exactly libpng's row layout.
    static_assert(sizeof(Rgb) == 3);
    return WritePngBytes(path, reinterpret_cast<const uint8_t*>(image.Pixels.data()), image.Width, image.Height, 3,
                         error);
}

bool WritePngBytes(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
                   std::string* error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by longjmp; nothing with a destructor lives in
    // this frame past this point, so the jump is safe.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        // This block serves both a failed setup and a later libpng error, since longjmp returns to
        // the condition above. The destroy call accepts null structs. A partly written file stays
        // on disk.
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        if (error) *error = "PNG encoding failed for " + path;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are taken as packed with no padding: 5 RGBA pixels are 20 bytes.
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + stride * static_cast<size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may only reach the disk on closing, so the result of fclose decides success.
    const bool closed = std::fclose(file) == 0;
    if (!closed && error) *error = "cannot finish " + path;
    return closed;
}

}  // namespace sprites
