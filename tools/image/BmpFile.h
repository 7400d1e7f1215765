// Sprite sheets go out as bottom-up 24-bit BMP, the format the game's
// catalogue names.
#pragma once

#include "Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toolimage {

// Encodes a bottom-up 24-bit BMP with rows padded to four bytes.
std::vector<std::uint8_t> EncodeBmp(const Image& image);
// Writes the BMP encoding to a file; false with a reason on failure.
bool WriteBmp(const std::string& path, const Image& image, std::string* error);

}  // namespace toolimage
