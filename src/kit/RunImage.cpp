/*
 * Packs rows into one word array as they arrive and unpacks parts of them later. AddRow chooses
 * the form of each row and closes it with an entry in rowStarts_, by which ExpandRow finds the
 * row; ExpandArea repeats that row by row. A row can be expanded once it has been added, even
 * before Complete is true.
 */
#include "kit/RunImage.h"

#include <algorithm>

namespace kit::detail {

RunImage::RunImage(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    rowStarts_.reserve(static_cast<size_t>(height_) + 1);
    rowStarts_.push_back(0);
}

void RunImage::AddRow(const uint32_t* pixels) {
    if (Complete()) return;
    const size_t start = data_.size();
    // Runs first; when they would take more room than the pixels, the row
    // is stored plainly.
    const size_t limit = start + static_cast<size_t>(width_);
    bool raw = false;
    for (int x = 0; x < width_;) {
        // Setting the top byte first lets pixels that differ only there share a run.
        const uint32_t colour = pixels[x] | 0xFF000000u;
        int end = x + 1;
        while (end < width_ && (pixels[end] | 0xFF000000u) == colour) ++end;
        // At width 5, two runs take 4 words; a third would make 6, so the row turns raw.
        if (data_.size() + 2 > limit) {
            raw = true;
            break;
        }
        data_.push_back(static_cast<uint32_t>(end - x));
        data_.push_back(colour);
        x = end;
    }
    if (raw) {
        data_.resize(start);
        data_.push_back(RawRow);
        for (int x = 0; x < width_; ++x) data_.push_back(pixels[x] | 0xFF000000u);
    }
    rowStarts_.push_back(data_.size());
    if (Complete()) data_.shrink_to_fit();
}

void RunImage::ExpandRow(int y, int x, int count, uint32_t* out) const {
    const uint32_t* at = data_.data() + rowStarts_[static_cast<size_t>(y)];
    const uint32_t* end = data_.data() + rowStarts_[static_cast<size_t>(y) + 1];
    if (at < end && *at == RawRow) {
        std::copy_n(at + 1 + x, count, out);
        return;
    }
    // Skip the runs that end before x, then fill.
    int runStart = 0;
    while (at < end && runStart + static_cast<int>(at[0]) <= x) {
        runStart += static_cast<int>(at[0]);
        at += 2;
    }
    // With runs of 3 and 5 and x = 4, the first run is passed, skip is 1 and the second has 4
    // pixels left to give.
    int skip = x - runStart;
    while (count > 0 && at < end) {
        const int n = std::min(static_cast<int>(at[0]) - skip, count);
        std::fill_n(out, n, at[1]);
        out += n;
        count -= n;
        skip = 0;
        at += 2;
    }
}

void RunImage::ExpandArea(int x, int y, int w, int h, uint32_t* out, int pitch) const {
    for (int row = 0; row < h; ++row) {
        ExpandRow(y + row, x, w,
                  reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + static_cast<ptrdiff_t>(row) * pitch));
    }
}

}  // namespace kit::detail
