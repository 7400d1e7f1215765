/*
 * Pixel copying between images: both blits test each target cell with Contains, so the offset may
 * be negative or run past the edges.
 */
#include "Image.h"

namespace toolimage {

Image::Image(int width, int height, Rgb fill)
    : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Image::Blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.Height; ++sy)
        for (int sx = 0; sx < src.Width; ++sx)
            if (Contains(x + sx, y + sy)) At(x + sx, y + sy) = src.At(sx, sy);
}

// The key is exactly (0, 0, 0); a pixel of (1, 0, 0) is still copied.
void Image::BlitKeyed(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.Height; ++sy)
        for (int sx = 0; sx < src.Width; ++sx)
            if (Contains(x + sx, y + sy) && !(src.At(sx, sy) == Rgb{})) At(x + sx, y + sy) = src.At(sx, sy);
}

Image Image::Mirrored() const {
    Image out(Width, Height);
    // At width 4, column 0 lands in column 3 and column 1 in column 2.
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) out.At(Width - 1 - x, y) = At(x, y);
    return out;
}

}  // namespace toolimage
