// Where a keyed picture is opaque, row by row, as spans of whole pixels.
//
// Our sprites are drawn with the black key only: every pixel of their
// textures is fully transparent or fully opaque, so a blended copy of one
// changes nothing under the transparent pixels and puts the texture's colour
// where it is opaque. Knowing the spans, the kit copies just those pixels
// into the screen, skipping the key, instead of blending every pixel of the
// frame's rectangle. A picture with any partly transparent pixel (a painted
// edge in a PNG) has no spans and keeps the renderer's blended copy.
// Kit-internal; no SDL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::detail {

class OpaqueSpans {
public:
    // Finds the spans of `width` x `height` 32-bit pixels with alpha in the
    // top byte, `pitch` bytes a row. Empty (Usable false) when some pixel is
    // partly transparent.
    OpaqueSpans(const uint32_t* pixels, int width, int height, int pitch);

    // True when every pixel was fully transparent or fully opaque.
    bool Usable() const { return usable_; }
    // Calls `each`(from, count) for the opaque pixels of row y within
    // [left, right), left to right. The row must lie inside the picture.
    template <typename Each>
    void ForEachIn(int y, int left, int right, Each each) const {
        const auto row = static_cast<size_t>(y);
        for (size_t i = rowStarts_[row]; i < rowStarts_[row + 1]; ++i) {
            const int from = spans_[i].X, to = spans_[i].X + spans_[i].Count;
            if (to <= left) continue;
            if (from >= right) break;
            const int start = from < left ? left : from, end = to > right ? right : to;
            each(start, end - start);
        }
    }

private:
    struct Span {
        int X = 0, Count = 0;
    };
    bool usable_ = true;
    std::vector<Span> spans_;
    std::vector<size_t> rowStarts_;  // row r is spans_[rowStarts_[r] .. rowStarts_[r + 1])
};

}  // namespace kit::detail
