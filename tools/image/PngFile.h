// PNG files of the content tools, through libpng as the game reads them:
// paintings, review renders, the contact sheet and the desktop icons.
#pragma once

#include "Image.h"

#include <cstdint>
#include <string>

namespace toolimage {

// zlib's level; the review renders take 9, paintings are large and flat and
// compress almost as well at 6 in a fraction of the time.
constexpr int DefaultCompression = 6;

// Writes an 8-bit RGB PNG; false with a reason on failure.
bool WritePng(const std::string& path, const Image& image, std::string* error, int compression = DefaultCompression);
// Writes rows of packed 8-bit pixels with 3 (RGB) or 4 (RGBA) channels.
bool WritePngBytes(const std::string& path, const std::uint8_t* pixels, int width, int height, int channels,
                   std::string* error, int compression = DefaultCompression);
// Reads a PNG of any colour type into RGB; false and a message for a missing,
// truncated or corrupt file.
bool ReadPng(const std::string& path, Image& image, std::string* error);
// Reads only a PNG's size from its header; false for a missing or broken file.
bool PngSize(const std::string& path, int& width, int& height);

}  // namespace toolimage
