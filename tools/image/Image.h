// The one picture type of the content tools: 8-bit RGB pixels, top row
// first. The sprite, map and stage tools all paint into it, and its files
// are read and written by PngFile and BmpFile. Pure black is the game's
// transparent colour in sprite sheets, so nothing here treats (0, 0, 0)
// specially except BlitKeyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace toolimage {

struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Rgb&) const = default;
};

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<Rgb> Pixels;  // row by row, top row first

    Image() = default;
    Image(int width, int height, Rgb fill = {});
    Rgb& At(int x, int y) { return Pixels[Index(x, y)]; }
    const Rgb& At(int x, int y) const { return Pixels[Index(x, y)]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    // Copies src onto this image with its top-left corner at (x, y), clipped.
    void Blit(const Image& src, int x, int y);
    // Like Blit, but black source pixels are left out (the game's colour key).
    void BlitKeyed(const Image& src, int x, int y);
    // Left-right mirror image.
    Image Mirrored() const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x);
    }
};

}  // namespace toolimage
