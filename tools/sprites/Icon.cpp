/*
 * Turns a drawn frame into a square icon with an alpha channel, and scales a sheet's geometry
 * beforehand so that the frame can be drawn large. MakeIcon finds the painted box, lays a square
 * with margins around its centre, and averages the source area under each icon pixel. Pure black
 * counts as unpainted throughout, both in finding the box and in averaging. WriteIcon then saves
 * the bytes as they are.
 */
#include "Icon.h"

#include "PngFile.h"

#include <algorithm>
#include <cmath>

namespace sprites {

Sheet ScaledSheet(const Sheet& sheet, float factor) {
    Sheet scaled = sheet;
    // Whole-pixel lengths are rounded to the nearest integer, halves away from zero: 65 * 1.5 =
    // 97.5 becomes 98. The float lengths below keep their fractions.
    const auto scale = [factor](int length) {
        return static_cast<int>(std::lround(static_cast<float>(length) * factor));
    };
    scaled.FrameWidth = scale(sheet.FrameWidth);
    scaled.FrameHeight = scale(sheet.FrameHeight);
    // A negative Ground is passed on unscaled, so it keeps its exact value.
    if (sheet.Ground >= 0) scaled.Ground = scale(sheet.Ground);
    scaled.ShadowX *= factor;
    scaled.ShadowY *= factor;
    for (Bone& bone : scaled.Bones) {
        bone.U *= factor;
        bone.V *= factor;
    }
    for (Part& part : scaled.Parts) {
        part.Outline *= factor;
        part.Round *= factor;
        for (Primitive& primitive : part.Primitives) {
            for (float& coordinate : primitive.Points) coordinate *= factor;
            primitive.R0 *= factor;
            primitive.R1 *= factor;
        }
    }
    for (Pose& pose : scaled.Poses) {
        pose.X *= factor;
        pose.Y *= factor;
    }
    return scaled;
}

namespace {

struct Box {
    int X0, Y0, X1, Y1;  // painted pixels, inclusive
};

// Starts inside out, with the minimum past the frame and the maximum at -1, so the first painted
// pixel sets all four edges. A frame with no painted pixel returns X1 = -1, which MakeIcon tests
// for.
Box PaintedBox(const Image& frame) {
    Box box{frame.Width, frame.Height, -1, -1};
    for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x)
            if (!(frame.At(x, y) == Rgb{})) {
                box.X0 = std::min(box.X0, x), box.X1 = std::max(box.X1, x);
                box.Y0 = std::min(box.Y0, y), box.Y1 = std::max(box.Y1, y);
            }
    return box;
}

// How much of the source span [a, a + 1) lies inside [lo, hi).
double Overlap(int a, double lo, double hi) { return std::max(0.0, std::min(a + 1.0, hi) - std::max<double>(a, lo)); }

}  // namespace

IconImage MakeIcon(const Image& frame, int size, float margin) {
    IconImage icon;
    icon.Size = size;
    icon.Pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    const Box box = PaintedBox(frame);
    // With nothing painted the icon stays as filled above: all zero, fully transparent.
    if (box.X1 < 0 || size <= 0) return icon;
    // The square of source pixels that becomes the icon.
    const double painted = std::max(box.X1 - box.X0 + 1, box.Y1 - box.Y0 + 1);
    // For a painted box 40 wide and 60 tall, with margin 0.1, side is 60 * 1.2 = 72, and a
    // 36-pixel icon gets step 2. If the box spans columns 10 to 49, its centre is 30 and left is
    // 30 - 36 = -6.
    const double side = painted * (1.0 + 2.0 * static_cast<double>(margin));
    const double left = (box.X0 + box.X1 + 1) / 2.0 - side / 2;
    const double top = (box.Y0 + box.Y1 + 1) / 2.0 - side / 2;
    const double step = side / size;
    for (int iy = 0; iy < size; ++iy) {
        const double sy0 = top + iy * step, sy1 = sy0 + step;
        for (int ix = 0; ix < size; ++ix) {
            const double sx0 = left + ix * step, sx1 = sx0 + step;
            // Area-weighted average of the painted source pixels; black
            // pixels are the colour key and only add transparency.
            double r = 0, g = 0, b = 0, covered = 0;
            // The square may reach past the frame, as with a left of -6, so the loops are clamped
            // to real pixels. The area outside adds no coverage and ends up transparent.
            for (int y = std::max(0, static_cast<int>(std::floor(sy0)));
                 y < std::min(frame.Height, static_cast<int>(std::ceil(sy1))); ++y) {
                const double wy = Overlap(y, sy0, sy1);
                for (int x = std::max(0, static_cast<int>(std::floor(sx0)));
                     x < std::min(frame.Width, static_cast<int>(std::ceil(sx1))); ++x) {
                    const Rgb& pixel = frame.At(x, y);
                    if (pixel == Rgb{}) continue;
                    const double weight = wy * Overlap(x, sx0, sx1);
                    r += pixel.R * weight, g += pixel.G * weight, b += pixel.B * weight;
                    covered += weight;
                }
            }
            if (covered <= 0) continue;
            uint8_t* out =
                &icon.Pixels[(static_cast<size_t>(iy) * static_cast<size_t>(size) + static_cast<size_t>(ix)) * 4];
            const auto channel = [](double value) {
                return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            };
            // Colour is divided by the covered area alone, not the whole pixel, so soft edges keep
            // their full colour instead of darkening towards black.
            out[0] = channel(r / covered);
            out[1] = channel(g / covered);
            out[2] = channel(b / covered);
            // Alpha is the covered share of the icon pixel's source area. With step 2 that area is
            // 4, so three painted source pixels give 255 * 3 / 4 = 191.25, stored as 191.
            out[3] = channel(255 * covered / (step * step));
        }
    }
    return icon;
}

bool WriteIcon(const std::string& path, const IconImage& icon, std::string* error) {
    return toolimage::WritePngBytes(path, icon.Pixels.data(), icon.Size, icon.Size, 4, error);
}

}  // namespace sprites
