/*
 * Builds a complete BMP in memory and then writes it to disk in one go. EncodeBmp appends the
 * header fields through Put16 and Put32, low byte first as the format wants, and the pixel rows
 * after them. WriteBmp stores that byte vector unchanged.
 */
#include "BmpFile.h"

#include <fstream>

namespace toolimage {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Image& image) {
    // Rounds the row up to a multiple of four: a width of 5 gives 15 + 3 = 18, and clearing the
    // two low bits leaves 16, so one padding byte.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.Width) * 3 + 3) & ~3u;
    const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(image.Height);
    std::vector<std::uint8_t> out;
    out.reserve(54 + dataBytes);
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, which makes it the offset of the
    // first pixel too.
    Put32(out, 54 + dataBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);  // BITMAPINFOHEADER
    Put32(out, static_cast<std::uint32_t>(image.Width));
    Put32(out, static_cast<std::uint32_t>(image.Height));  // positive: bottom-up rows
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, dataBytes);
    Put32(out, 2835);  // 72 dpi, as most painting programs write it
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = image.Height - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width; ++x) {
            const Rgb& p = image.At(x, y);
            out.push_back(p.B);
            out.push_back(p.G);
            out.push_back(p.R);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(image.Width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

bool WriteBmp(const std::string& path, const Image& image, std::string* error) {
    const std::vector<std::uint8_t> bytes = EncodeBmp(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // A failed open, write or final flush leaves the stream in a failed state, so one test after
    // close covers all three.
    if (!file) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace toolimage
