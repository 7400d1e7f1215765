// The largest picture the game reads, and so the largest the content tools
// paint or read back. No SDL, so the tools can hold to the same figures.
#pragma once

#include <cstdint>

namespace kit {

// The pixel budget: the largest image the kit accepts, checked against the
// header before any pixel is read, so a corrupt header cannot make it take
// gigabytes. Backgrounds are kept as runs, not pixels, so the budget is about
// decoding time and a damaged header rather than memory: it leaves room for
// a map as long as a first hour wants (a map of 240 tiles across fits).
inline constexpr int MaxImageSide = 32768;
inline constexpr int64_t MaxImagePixels = 72'000'000;

// Whether a picture of this size is one the game would read.
inline constexpr bool ImageSizeFits(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide &&
           width * height <= MaxImagePixels;
}

}  // namespace kit
