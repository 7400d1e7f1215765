// Plain 8-bit RGB images and their PNG files (libpng), for the painter, the
// renders and the tests that read the paintings back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace maps {

struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
};

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<Rgb> Pixels;  // row by row

    Image() = default;
    Image(int width, int height) : Width(width), Height(height),
        Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}
    Rgb& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)]; }
    const Rgb& At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)]; }
};

// Writes an RGB PNG. Returns false and a message on failure.
bool WritePng(const Image& image, const std::string& path, std::string* error);

// Reads only a PNG's size from its header; false for a missing or broken file.
bool PngSize(const std::string& path, int& width, int& height);

// Reads a PNG of any colour type into RGB; false and a message for a missing,
// truncated or corrupt file.
bool ReadPng(const std::string& path, Image& image, std::string* error);

}  // namespace maps
