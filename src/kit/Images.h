// Reading image files for the kit: the size from the header, and the pixels.
// Kit-internal.
#pragma once

#include "kit/ImageLimits.h"
#include "kit/RunImage.h"

#include <SDL.h>

#include <memory>

#include <cstdint>
#include <string>

namespace kit::detail {

struct ImageInfo {
    int Width = 0, Height = 0;
    int64_t FileSize = 0;
    bool Png = false;  // else BMP
};

// Longest image file read at all; a file must also fit its header's size
// (ImageFileBytesFor), so a sparse file behind a valid header is refused.
constexpr uint64_t MaxImageFileBytes = 8ull * MaxImagePixels + (1ull << 20);
// The most bytes a BMP or PNG of these dimensions can take: every pixel raw
// at 16 bits a channel, a byte a row, and a megabyte for headers and chunks.
constexpr uint64_t ImageFileBytesFor(int64_t width, int64_t height) {
    return 8ull * static_cast<uint64_t>(width) * static_cast<uint64_t>(height) + static_cast<uint64_t>(height) +
           (1ull << 20);
}

// Reads the header of a BMP or PNG file. False when the file is missing, of
// another kind, or claims a size of 0 or beyond the limits; *why (if given)
// then says which, in words for the player.
bool ProbeImageFile(const std::string& path, ImageInfo* info, std::string* why = nullptr);
// A cheap check that the file is whole: PNG chunks with correct checksums
// up to the end chunk, or a bitmap long enough for all its rows. Catches cut
// and damaged files without decoding them. *why as for ProbeImageFile.
bool FileLooksWhole(const std::string& path, const ImageInfo& info, std::string* why = nullptr);
// Decodes the whole file into a surface in the decoder's own layout (24-bit
// for most files, which keeps a large background at three bytes a pixel
// until it becomes a texture); the caller frees it. Null when the file is
// damaged or does not match its header. Safe on any thread.
SDL_Surface* DecodeImageFile(const std::string& path, const ImageInfo& info);
// Decodes an opaque picture into runs; for PNG a row at a time, so the
// whole picture never exists as pixels. Null when damaged, with *why in
// words for the player. Safe on any thread.
std::unique_ptr<RunImage> DecodeRunImage(const std::string& path, const ImageInfo& info, std::string* why);
// Whether CopyKeyed reads this surface's layout (every surface that
// DecodeImageFile returns).
bool CanCopyKeyed(const SDL_Surface* from);
// Writes `area` of the surface as 32-bit ARGB rows with pure black made
// transparent (alpha 0, colour still black). With `mirrored`, `area` is in
// the coordinates of the left-right mirrored picture.
void CopyKeyed(const SDL_Surface* from, const SDL_Rect& area, bool mirrored, uint32_t* to, int toPitch);
// Whether the file decodes; the answer is remembered per file (path, size
// and modification time) so tests that load the same files again stay fast.
bool DecodesCleanly(const std::string& path, const ImageInfo& info);

}  // namespace kit::detail
