// An opaque picture kept as runs of one colour, row by row.
//
// Our backgrounds are painted in flat areas: a 6192 x 2736 one is 68 MB as
// 32-bit pixels but about 1.2 MB as runs, so every background of the game
// can be decoded ahead of time and kept at once, and a window of any of them
// is written out at memory speed. A row that does not shrink as runs (a
// photograph, noise) is kept as plain pixels instead, so nothing ever costs
// more than its pixels. Kit-internal; no SDL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::detail {

class RunImage {
public:
    RunImage(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Appends the next row, `Width()` pixels as 0x??RRGGBB (the top byte is
    // ignored). Rows arrive top to bottom.
    void AddRow(const uint32_t* pixels);
    // True once every row has been added.
    bool Complete() const { return rowStarts_.size() == static_cast<size_t>(height_) + 1; }
    // Writes pixels x .. x + count - 1 of row y as 0xFFRRGGBB. The span must
    // lie inside the picture.
    void ExpandRow(int y, int x, int count, uint32_t* out) const;
    // The same for a rectangle of rows, the first at `out`, each `pitch`
    // bytes after the one before.
    void ExpandArea(int x, int y, int w, int h, uint32_t* out, int pitch) const;
    // Memory held, in bytes.
    size_t Bytes() const { return data_.capacity() * sizeof(uint32_t) + rowStarts_.capacity() * sizeof(size_t); }

private:
    int width_;
    int height_;
    // Row r is data_[rowStarts_[r] .. rowStarts_[r + 1]): either pairs of
    // (length, colour) or, when the first word is RawRow, Width() pixels.
    std::vector<uint32_t> data_;
    std::vector<size_t> rowStarts_;
    static constexpr uint32_t RawRow = 0;  // a run is never 0 pixels long
};

}  // namespace kit::detail
