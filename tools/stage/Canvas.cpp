/*
 * Paints shapes and tiny text into an RGB picture held in memory, then writes it as a PNG. Each
 * shape works out which pixels it covers and passes them to Plot, which drops those outside the
 * picture; Text gets there through FindGlyph and FillRect. Later calls paint over earlier ones.
 */
#include "Canvas.h"

#include "PngFile.h"

#include <algorithm>
#include <cmath>

namespace stagetool {

namespace {

// 3 x 5 glyphs, one row per 3 bits, top row first.
struct Glyph {
    char Ch;
    // Bit value 4 is the left column, 2 the middle and 1 the right, so the row 6 in '1' sets the
    // left and middle pixels.
    std::uint8_t Rows[5];
};

constexpr Glyph Font[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'-', {0, 0, 7, 0, 0}}, {'+', {0, 2, 7, 2, 0}}, {'>', {4, 2, 1, 2, 4}}, {'.', {0, 0, 0, 0, 2}},
    {'/', {1, 1, 2, 4, 4}}, {':', {0, 2, 0, 2, 0}}, {' ', {0, 0, 0, 0, 0}}, {'_', {0, 0, 0, 0, 7}},
};

// Folds a to z to upper case first, as Font has no lower-case letters; a null result makes Text
// fall back to Unknown.
const Glyph* FindGlyph(char ch) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    for (const Glyph& g : Font)
        if (g.Ch == ch) return &g;
    return nullptr;
}

constexpr Glyph Unknown = {'?', {7, 5, 5, 5, 7}};

}  // namespace

// Sizes below 1 become 1. Pixels is built from W and H, so both must stay declared before it in
// the class.
Canvas::Canvas(int width, int height, Rgb background)
    : W(std::max(width, 1)), H(std::max(height, 1)), Pixels(W, H, background) {}

Rgb Canvas::At(int x, int y) const { return Pixels.Contains(x, y) ? Pixels.At(x, y) : Rgb{0, 0, 0}; }

void Canvas::Plot(int x, int y, Rgb colour) {
    if (Pixels.Contains(x, y)) Pixels.At(x, y) = colour;
}

void Canvas::FillRect(int x, int y, int width, int height, Rgb colour) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    // Summed in 64 bits because x + width could overflow int. With x = -2 and width = 5 the loop
    // covers 0 to 2; a width of zero or less leaves it empty.
    const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, W));
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, H));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) Plot(px, py, colour);
}

void Canvas::Line(float x1, float y1, float x2, float y2, Rgb colour) {
    // Stepped per pixel along the longer axis; the picture bounds every
    // coordinate the renders use, so the step count stays small.
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float length = std::max(std::fabs(dx), std::fabs(dy));
    if (!std::isfinite(length) || length > 1e6f) return;
    // One step more than the whole length keeps each step under a pixel, so the line has no gaps:
    // a length of 3 gives 4 steps of 0.75.
    const int steps = static_cast<int>(length) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Plot(static_cast<int>(std::floor(x1 + dx * t)), static_cast<int>(std::floor(y1 + dy * t)), colour);
    }
}

void Canvas::FillPolygon(std::span<const Point> corners, Rgb colour) {
    if (corners.size() < 3) return;
    float minX = corners[0].X, maxX = minX, minY = corners[0].Y, maxY = minY;
    for (const Point& p : corners) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    // The inner limit comes before the cast so that a corner far to the left cannot overflow int:
    // -500 becomes -1, then 0.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::max(minX, -1.0f))));
    const int x1 = std::min(W, static_cast<int>(std::ceil(std::min(maxX, static_cast<float>(W)))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::max(minY, -1.0f))));
    const int y1 = std::min(H, static_cast<int>(std::ceil(std::min(maxY, static_cast<float>(H)))));
    for (int py = y0; py < y1; ++py) {
        const float y = static_cast<float>(py) + 0.5f;
        for (int px = x0; px < x1; ++px) {
            const float x = static_cast<float>(px) + 0.5f;
            bool inside = false;
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const Point& a = corners[i];
                const Point& b = corners[j];
                // Flips for each edge that crosses this row to the right of the pixel centre. A
                // level edge fails the first test, so the division never sees a zero divisor.
                if ((a.Y > y) != (b.Y > y) && x < a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y)) inside = !inside;
            }
            if (inside) Plot(px, py, colour);
        }
    }
}

// Radius 0 paints one pixel, a negative radius none.
void Canvas::FillCircle(int cx, int cy, int radius, Rgb colour) {
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius) Plot(cx + x, cy + y, colour);
}

int Canvas::Text(int x, int y, const std::string& text, Rgb colour, int size) {
    for (const char ch : text) {
        const Glyph* glyph = FindGlyph(ch);
        if (!glyph) glyph = &Unknown;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (glyph->Rows[row] & (4 >> column)) FillRect(x + column * size, y + row * size, size, size, colour);
        // Three columns and a blank one, the step TextWidth also assumes: "AB" at x = 10 and size
        // 2 ends at 26.
        x += 4 * size;
    }
    return x;
}

bool Canvas::WritePng(const std::string& path, std::string* reason) const {
    // Review pictures are small and kept in the tree: squeeze them hard.
    return toolimage::WritePng(path, Pixels, reason, 9);
}

}  // namespace stagetool
