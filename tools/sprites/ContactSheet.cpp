/*
 * Composes labelled sprite frames into one page image, using the same code to measure and to draw.
 * MakeContactSheet runs its layout twice: with no target it only learns the page height, then it
 * runs again on an image of that height. Each run asks LayoutEntry for a block's size before
 * placing it, and LayoutEntry works in the same two modes. Both runs must reach identical
 * positions, so anything that changes a size or position has to stay outside the branches that
 * test for a target. Text goes through DrawText, which stamps dots from a fixed glyph table.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <utility>
#include <cctype>

namespace sprites {
namespace {

constexpr Rgb Background{128, 128, 128};
constexpr Rgb CellEdge{112, 112, 112};
constexpr Rgb Ink{16, 16, 24};
constexpr int TextScale = 2;
constexpr int Gap = 12;

// DrawText reads columns 0 to 4 of all seven rows unchecked, so each row string needs at least
// five characters.
struct Glyph {
    char Ch;
    const char* Rows[7];
};

// Five columns by seven rows; 'X' is a dot.
constexpr Glyph Font[] = {
    {'A', {" XXX ", "X   X", "X   X", "XXXXX", "X   X", "X   X", "X   X"}},
    {'B', {"XXXX ", "X   X", "X   X", "XXXX ", "X   X", "X   X", "XXXX "}},
    {'C', {" XXX ", "X   X", "X    ", "X    ", "X    ", "X   X", " XXX "}},
    {'D', {"XXXX ", "X   X", "X   X", "X   X", "X   X", "X   X", "XXXX "}},
    {'E', {"XXXXX", "X    ", "X    ", "XXXX ", "X    ", "X    ", "XXXXX"}},
    {'F', {"XXXXX", "X    ", "X    ", "XXXX ", "X    ", "X    ", "X    "}},
    {'G', {" XXX ", "X   X", "X    ", "X XXX", "X   X", "X   X", " XXXX"}},
    {'H', {"X   X", "X   X", "X   X", "XXXXX", "X   X", "X   X", "X   X"}},
    {'I', {" XXX ", "  X  ", "  X  ", "  X  ", "  X  ", "  X  ", " XXX "}},
    {'J', {"  XXX", "   X ", "   X ", "   X ", "   X ", "X  X ", " XX  "}},
    {'K', {"X   X", "X  X ", "X X  ", "XX   ", "X X  ", "X  X ", "X   X"}},
    {'L', {"X    ", "X    ", "X    ", "X    ", "X    ", "X    ", "XXXXX"}},
    {'M', {"X   X", "XX XX", "X X X", "X X X", "X   X", "X   X", "X   X"}},
    {'N', {"X   X", "X   X", "XX  X", "X X X", "X  XX", "X   X", "X   X"}},
    {'O', {" XXX ", "X   X", "X   X", "X   X", "X   X", "X   X", " XXX "}},
    {'P', {"XXXX ", "X   X", "X   X", "XXXX ", "X    ", "X    ", "X    "}},
    {'Q', {" XXX ", "X   X", "X   X", "X   X", "X X X", "X  X ", " XX X"}},
    {'R', {"XXXX ", "X   X", "X   X", "XXXX ", "X X  ", "X  X ", "X   X"}},
    {'S', {" XXXX", "X    ", "X    ", " XXX ", "    X", "    X", "XXXX "}},
    {'T', {"XXXXX", "  X  ", "  X  ", "  X  ", "  X  ", "  X  ", "  X  "}},
    {'U', {"X   X", "X   X", "X   X", "X   X", "X   X", "X   X", " XXX "}},
    {'V', {"X   X", "X   X", "X   X", "X   X", "X   X", " X X ", "  X  "}},
    {'W', {"X   X", "X   X", "X   X", "X X X", "X X X", "X X X", " X X "}},
    {'X', {"X   X", "X   X", " X X ", "  X  ", " X X ", "X   X", "X   X"}},
    {'Y', {"X   X", "X   X", " X X ", "  X  ", "  X  ", "  X  ", "  X  "}},
    {'Z', {"XXXXX", "    X", "   X ", "  X  ", " X   ", "X    ", "XXXXX"}},
    {'0', {" XXX ", "X   X", "X  XX", "X X X", "XX  X", "X   X", " XXX "}},
    {'1', {"  X  ", " XX  ", "  X  ", "  X  ", "  X  ", "  X  ", " XXX "}},
    {'2', {" XXX ", "X   X", "    X", "   X ", "  X  ", " X   ", "XXXXX"}},
    {'3', {"XXXXX", "   X ", "  X  ", "   X ", "    X", "X   X", " XXX "}},
    {'4', {"   X ", "  XX ", " X X ", "X  X ", "XXXXX", "   X ", "   X "}},
    {'5', {"XXXXX", "X    ", "XXXX ", "    X", "    X", "X   X", " XXX "}},
    {'6', {"  XX ", " X   ", "X    ", "XXXX ", "X   X", "X   X", " XXX "}},
    {'7', {"XXXXX", "    X", "   X ", "  X  ", " X   ", " X   ", " X   "}},
    {'8', {" XXX ", "X   X", "X   X", " XXX ", "X   X", "X   X", " XXX "}},
    {'9', {" XXX ", "X   X", "X   X", " XXXX", "    X", "   X ", " XX  "}},
    {'-', {"     ", "     ", "     ", "XXXXX", "     ", "     ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " XX  ", " XX  "}},
    {':', {"     ", " XX  ", " XX  ", "     ", " XX  ", " XX  ", "     "}},
    {'(', {"   X ", "  X  ", " X   ", " X   ", " X   ", "  X  ", "   X "}},
    {')', {" X   ", "  X  ", "   X ", "   X ", "   X ", "  X  ", " X   "}},
    {',', {"     ", "     ", "     ", "     ", " XX  ", "  X  ", " X   "}},
};

// Lower case folds to capitals, so the table holds capitals only. The cast to unsigned char is
// needed because toupper is undefined for negative values other than EOF, which a signed char can
// hold. A character without a glyph gives null.
const Glyph* Find(char c) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : Font)
        if (g.Ch == c) return &g;
    return nullptr;
}

// Each character takes six columns, five of dots and one of spacing, and the last spacing column
// counts too: "AB" at scale 2 measures 24 pixels though its dots end after 22.
int TextWidth(const std::string& text, int scale) { return static_cast<int>(text.size()) * 6 * scale; }

}  // namespace

int DrawText(Image& image, int x, int y, const std::string& text, Rgb colour, int scale) {
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = Find(text[i]);
        // Skipping here still leaves a gap of one character, because positions come from the index
        // i and not from a running pen.
        if (!g) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->Rows[row][col] == 'X')
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx) {
                            // The second character at scale 2 starts 12 pixels right of x, as (1 *
                            // 6 + 0) * 2.
                            const int px = x + (static_cast<int>(i) * 6 + col) * scale + sx, py = y + row * scale + sy;
                            // Clipping is per pixel, so text may start or end outside the image.
                            if (image.Contains(px, py)) image.At(px, py) = colour;
                        }
    }
    return TextWidth(text, scale);
}

namespace {

// One sheet's block: its title over its frames, wrapped to the page width.
// With out set it draws at (x0, y0); either way it returns its size.
std::pair<int, int> LayoutEntry(const ContactEntry& e, int width, Image* out, int x0, int y0) {
    constexpr int lineHeight = 8 * TextScale;
    if (out) DrawText(*out, x0, y0, e.Title, Ink, TextScale);
    // The title is never wrapped, so a long one sets the block's width by itself.
    int blockW = TextWidth(e.Title, TextScale);
    int y = y0 + lineHeight + 4;
    int x = x0, rowHeight = 0;
    for (size_t i = 0; i < e.Frames.size(); ++i) {
        const Image& f = e.Frames[i];
        // A label wider than its frame widens the cell, which keeps neighbouring labels from
        // running into each other.
        const int cellW = std::max(f.Width, TextWidth(e.Labels[i], TextScale));
        // Testing x > x0 keeps the first cell of a row in place even when it is wider than the
        // page; otherwise it would wrap and leave an empty row above. With width 100 and cells of
        // 40, the cells start at 0 and 52, and the third would end at 144, so it wraps.
        if (x > x0 && x - x0 + cellW > width) {
            y += rowHeight + Gap;
            x = x0;
            rowHeight = 0;
        }
        if (out) {
            // The edge runs from -1 to Width, one pixel outside the frame with its corners, so it
            // hides none of the frame's own pixels.
            for (int cx = -1; cx <= f.Width; ++cx) {
                if (out->Contains(x + cx, y - 1)) out->At(x + cx, y - 1) = CellEdge;
                if (out->Contains(x + cx, y + f.Height)) out->At(x + cx, y + f.Height) = CellEdge;
            }
            for (int cy = 0; cy < f.Height; ++cy) {
                if (out->Contains(x - 1, y + cy)) out->At(x - 1, y + cy) = CellEdge;
                if (out->Contains(x + f.Width, y + cy)) out->At(x + f.Width, y + cy) = CellEdge;
            }
            // The keyed copy lets the grey page show through the frame's black pixels.
            out->BlitKeyed(f, x, y);
            DrawText(*out, x, y + f.Height + 4, e.Labels[i], Ink, TextScale);
        }
        // Frames in a row may differ in height, and the tallest decides where the next row starts.
        // A frame 32 high needs 52: itself, 4 of space and a 16-pixel label line.
        rowHeight = std::max(rowHeight, f.Height + 4 + lineHeight);
        blockW = std::max(blockW, x - x0 + cellW);
        x += cellW + Gap;
    }
    // Only the last row's height is still missing from y here. With no frames the height is 20,
    // the title line and the space below it.
    return {blockW, y + rowHeight - y0};
}

}  // namespace

Image MakeContactSheet(const std::vector<ContactEntry>& entries, int width) {
    const int inner = width - 2 * Gap;
    // Blocks flow left to right and wrap like words; the first pass
    // measures, the second draws at the same places.
    auto layout = [&](Image* out) {
        int x = Gap, y = Gap, rowHeight = 0;
        for (const ContactEntry& e : entries) {
            const auto [w, h] = LayoutEntry(e, inner, nullptr, 0, 0);
            // This is the same first-item rule as in LayoutEntry: a block wider than the page
            // stays at the left margin and does not wrap again.
            if (x > Gap && x + w > width - Gap) {
                y += rowHeight + 2 * Gap;
                x = Gap;
                rowHeight = 0;
            }
            if (out) LayoutEntry(e, inner, out, x, y);
            x += w + 3 * Gap;
            rowHeight = std::max(rowHeight, h);
        }
        // With no entries this gives 24, the top and bottom margins alone.
        return y + rowHeight + Gap;
    };
    Image sheet(width, layout(nullptr), Background);
    layout(&sheet);
    return sheet;
}

}  // namespace sprites
