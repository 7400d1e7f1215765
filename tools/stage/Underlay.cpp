/*
 * Decodes a PNG and resamples it into a canvas at the map's render scale. Each output pixel is
 * traced back to world pixels, then to image pixels through the map's placement, and nine such
 * samples are averaged. Samples that miss the image count as white.
 */
#include "Underlay.h"

#include "Layout.h"
#include "PngFile.h"
#include "MapPicture.h"

namespace stagetool {

bool PaintedUnderlay(const MapUnderCheck& m, const std::string& png, Canvas& out, std::string* reason) {
    toolimage::Image image;
    // Failure returns before out is assigned, so the caller's canvas keeps its contents.
    if (!toolimage::ReadPng(png, image, reason)) return false;
    const StageMap& map = m.Map;
    const int scale = RenderScale(map.Width, map.Height);
    const maps::Placement place = maps::PlacementOf(m.MapIndex + 1);
    // The floor of 1 keeps the stretch divisions below defined for an empty map.
    const int extentX = std::max(1, map.Width * TileSize), extentY = std::max(1, map.Height * TileSize);
    out = Canvas(std::max(1, map.Width * scale), std::max(1, map.Height * scale), {255, 255, 255});
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            // Average the painting over the world pixels this render pixel covers.
            int r = 0, g = 0, b = 0, n = 0, white = 0;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    // Samples sit at 1/6, 3/6 and 5/6 of the render pixel. With TileSize 32 and
                    // scale 8, x = 1 gives wx 4, 6 and 7.
                    const long long wx =
                        (static_cast<long long>(x) * TileSize * 3 + (2 * sx + 1) * TileSize / 2) / (3 * scale);
                    const long long wy =
                        (static_cast<long long>(y) * TileSize * 3 + (2 * sy + 1) * TileSize / 2) / (3 * scale);
                    long long ix = wx - place.OriginX, iy = wy - place.OriginY;
                    if (place.Stretched) {
                        ix = wx * image.Width / extentX;
                        iy = wy * image.Height / extentY;
                    }
                    if (ix < 0 || iy < 0 || ix >= image.Width || iy >= image.Height) {
                        ++white;
                        continue;
                    }
                    const toolimage::Rgb c = image.At(static_cast<int>(ix), static_cast<int>(iy));
                    r += c.R;
                    g += c.G;
                    b += c.B;
                    ++n;
                }
            // Hits and misses total nine, so n is never zero and edges fade towards white.
            r += 255 * white;
            g += 255 * white;
            b += 255 * white;
            n += white;
            out.Plot(
                x, y,
                {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n)});
        }
    return true;
}

}  // namespace stagetool
