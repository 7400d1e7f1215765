// A small RGB picture for map renders, with lines, polygons, a tiny font and
// PNG output. Everything is clipped to the picture, so no coordinate can
// write outside it.
#pragma once

#include "Image.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace stagetool {

using toolimage::Rgb;

struct Point {
    float X, Y;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb background);

    int Width() const { return W; }
    int Height() const { return H; }
    Rgb At(int x, int y) const;

    void Plot(int x, int y, Rgb colour);
    void FillRect(int x, int y, int width, int height, Rgb colour);
    void Line(float x1, float y1, float x2, float y2, Rgb colour);
    // Fills a convex or concave polygon by pixel centres (even-odd rule).
    void FillPolygon(std::span<const Point> corners, Rgb colour);
    void FillCircle(int cx, int cy, int radius, Rgb colour);
    // Upper-case letters, digits and a few signs in a 3 x 5 font, each pixel
    // `size` wide; unknown characters draw as a box. Returns the end x.
    int Text(int x, int y, const std::string& text, Rgb colour, int size = 1);
    static int TextWidth(const std::string& text, int size = 1) { return static_cast<int>(text.size()) * 4 * size; }

    // Writes an 8-bit RGB PNG; false with *reason set when it cannot.
    bool WritePng(const std::string& path, std::string* reason) const;

private:
    int W;
    int H;
    toolimage::Image Pixels;
};

}  // namespace stagetool
