// Reading image files for the kit: the size from the header, and the pixels.
// Kit-internal.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace kit::detail {

struct ImageInfo {
    int Width = 0, Height = 0;
    int64_t FileSize = 0;
};

// The largest image the kit accepts, so a corrupt header cannot make it take
// gigabytes.
constexpr int MaxImageSide = 32768;
constexpr int64_t MaxImagePixels = 64'000'000;

// Reads the header of a BMP or PNG file. False when the file is missing, of
// another kind, or claims a size of 0 or beyond the limits.
bool ProbeImageFile(const std::string& path, ImageInfo* info);
// Decodes the whole file to 32-bit ARGB (caller frees). Null when the file is
// damaged or does not match its header.
SDL_Surface* DecodeImageFile(const std::string& path, const ImageInfo& info);
// Whether the file decodes; the answer is remembered per file (path, size
// and modification time) so tests that load the same files again stay fast.
bool DecodesCleanly(const std::string& path, const ImageInfo& info);

}  // namespace kit::detail
