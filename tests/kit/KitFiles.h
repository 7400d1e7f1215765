// A temporary content tree for kit tests, with images written on the spot.
#pragma once

#include "TempTree.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kittest {

// Pixels of a test picture, row by row, as 0xRRGGBB.
struct Picture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    std::vector<uint8_t> Alpha;  // each pixel's, for a 32-bit PNG; empty: all opaque
    uint32_t& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// A picture of w x h filled with one colour.
Picture Filled(int w, int h, uint32_t rgb);

// A temporary directory (not copyable, as its tree is not), removed with
// the object; the kit's content root points at it while it lives.
class ContentTree {
public:
    ContentTree();
    ~ContentTree();

    const std::filesystem::path& Root() const { return tree.Root(); }
    // Writes `picture` as a 24-bit BMP or a PNG (by the name's extension)
    // under the catalogue name ("Graphics\\Sheet.bmp").
    // `layout` picks the file's pixel layout: 24 (the default), 32 (PNG with
    // an alpha channel, the picture's Alpha or all opaque) or 8 (a palette
    // bitmap).
    void WriteImage(const std::string& catalogueName, const Picture& picture, int layout = 24) const;
    // Writes raw bytes.
    void WriteBytes(const std::string& catalogueName, const std::string& bytes) const;
    // The bytes of a file written earlier.
    std::string ReadBytes(const std::string& catalogueName) const;

private:
    testsupport::TempTree tree;
};

}  // namespace kittest
