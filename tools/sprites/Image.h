// A plain 24-bit picture and the two file formats the sprite tool writes.
//
// Sheets go out as bottom-up 24-bit BMP, the format the game's catalogue
// names; the contact sheet for reviewers goes out as PNG. Pure black is the
// game's transparent colour, so nothing here treats (0, 0, 0) specially: the
// renderer simply never paints it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sprites {

struct Rgb {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Rgb&) const = default;
};

// Row-major pixels, top row first.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<Rgb> Pixels;

    Image() = default;
    Image(int width, int height, Rgb fill = {});
    Rgb& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
    const Rgb& At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    // Copies src onto this image with its top-left corner at (x, y), clipped.
    void Blit(const Image& src, int x, int y);
    // Like Blit, but black source pixels are left out (the game's colour key).
    void BlitKeyed(const Image& src, int x, int y);
    // Left-right mirror image.
    Image Mirrored() const;
};

// Encodes a bottom-up 24-bit BMP with rows padded to four bytes.
std::vector<uint8_t> EncodeBmp(const Image& image);
// Writes the BMP encoding to a file; false with a reason on failure.
bool WriteBmp(const std::string& path, const Image& image, std::string* error);
// Writes an 8-bit RGB PNG; false with a reason on failure.
bool WritePng(const std::string& path, const Image& image, std::string* error);
// Writes rows of packed 8-bit pixels with 3 (RGB) or 4 (RGBA) channels.
bool WritePngBytes(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
                   std::string* error);

}  // namespace sprites
