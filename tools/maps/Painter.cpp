#include "Painter.h"

#include "Layout.h"
#include "Scenery.h"
#include "Signs.h"
#include "stage/MapLegend.h"
#include "stage/TileShapes.h"

#include <algorithm>
#include <array>

namespace maps {

namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Solid or free for every pixel of a tile, per kind: the pixel counts as
// solid when its centre lies inside the outline or on it (only the 1-in-1
// diagonals pass through pixel centres).
class KindMasks {
public:
    KindMasks() {
        const TileShapeTable shapes;
        for (int kind = 0; kind < TerrainKinds; ++kind) {
            const auto segments = shapes.SegmentsOf(kind);
            for (int y = 0; y < Tile; ++y)
                for (int x = 0; x < Tile; ++x) {
                    bool inside = !segments.empty();
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    for (const Segment& s : segments) {
                        const float nx = s.Y2 - s.Y1, ny = s.X1 - s.X2;  // outward
                        if ((px - s.X1) * nx + (py - s.Y1) * ny > 0.0f) inside = false;
                    }
                    Bits[static_cast<std::size_t>(kind)][static_cast<std::size_t>(y * Tile + x)] = inside;
                }
        }
    }
    bool Solid(int kind, int x, int y) const {
        return Bits[static_cast<std::size_t>(kind)][static_cast<std::size_t>(y * Tile + x)];
    }

private:
    std::array<std::array<bool, Tile * Tile>, TerrainKinds> Bits{};
};

// Rows from the top of the map to the ground that reaches its bottom, per
// column; the map's height where a pit falls through.
std::vector<int> GroundTops(const MapGrids& grids) {
    std::vector<int> tops(static_cast<std::size_t>(grids.Width), grids.Height);
    for (int c = 0; c < grids.Width; ++c) {
        int r = grids.Height;
        while (r > 0 && grids.TerrainAt(c, r - 1) >= 2) --r;
        tops[static_cast<std::size_t>(c)] = r;
    }
    return tops;
}

// Exit cells grouped into blocks of the same character, so a gate spans
// its whole doorway: per cell the block's corners in tiles, or none.
std::vector<std::array<int, 4>> ExitGroups(const MapSource& source) {
    const int w = source.Width(), h = source.Height();
    std::vector<std::array<int, 4>> groups(static_cast<std::size_t>(w * h), {-1, -1, -1, -1});
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const char ch = source.At(c, r);
            if (ch < '1' || ch > '7' || groups[static_cast<std::size_t>(r * w + c)][0] >= 0) continue;
            // Extend right and down while the same character continues.
            int c1 = c, r1 = r;
            while (source.At(c1 + 1, r) == ch) ++c1;
            while (source.At(c, r1 + 1) == ch) ++r1;
            for (int y = r; y <= r1; ++y)
                for (int x = c; x <= c1; ++x) groups[static_cast<std::size_t>(y * w + x)] = {c, r, c1, r1};
        }
    return groups;
}

int MedianGroundY(const std::vector<int>& tops, int height) {
    std::vector<int> sorted;
    for (const int t : tops)
        if (t < height) sorted.push_back(t);
    if (sorted.empty()) return height * Tile;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2] * Tile;
}

}  // namespace

int Brightness(Rgb c) { return (299 * c.R + 587 * c.G + 114 * c.B) / 1000; }

Image PaintBackground(const MapSource& source, int number) {
    static const KindMasks masks;
    const MapGrids grids = BuildMap(source, number);
    const Placement place = PlacementOf(number);
    int width = 0, height = 0;
    PaintingSize(number, grids.Width, grids.Height, width, height);
    Image image(width, height);
    const std::size_t count = image.Pixels.size();
    auto at = [width](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    };

    Scene scene;
    scene.Style = LookOf(source.Style);
    scene.MapWidthPx = grids.Width * Tile;
    scene.MapHeightPx = grids.Height * Tile;
    scene.Chambers = source.Chambers;
    const std::vector<int> groundTops = GroundTops(grids);
    scene.HorizonY = MedianGroundY(groundTops, grids.Height);

    // Solidity of every pixel; beyond the map the edge cells carry on.
    std::vector<std::uint8_t> solid(count), kinds(count);
    for (int y = 0; y < height; ++y) {
        const int wy = place.OriginY + y;
        const int row = FloorDiv(wy, Tile);
        const int ly = wy - row * Tile;
        const int cellRow = std::clamp(row, 0, grids.Height - 1);
        for (int x = 0; x < width; ++x) {
            const int wx = place.OriginX + x;
            const int column = FloorDiv(wx, Tile);
            const int kind = grids.TerrainAt(std::clamp(column, 0, grids.Width - 1), cellRow);
            kinds[at(x, y)] = static_cast<std::uint8_t>(kind);
            solid[at(x, y)] = masks.Solid(kind, wx - column * Tile, ly);
        }
    }

    // Depth of solid pixels below the free pixel above them, and a chamfer
    // distance to the nearest free pixel in any direction (both capped).
    std::vector<std::uint8_t> depthUp(count), depth(count);
    for (int x = 0; x < width; ++x) {
        int run = 255;
        for (int y = 0; y < height; ++y) {
            run = solid[at(x, y)] ? std::min(run + 1, 255) : 0;
            depthUp[at(x, y)] = static_cast<std::uint8_t>(run);
        }
    }
    for (std::size_t i = 0; i < count; ++i) depth[i] = solid[i] ? 255 : 0;
    auto relax = [&](int x, int y, int dx, int dy, int step) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) return;
        const int d = depth[at(nx, ny)] + step;
        if (d < depth[at(x, y)]) depth[at(x, y)] = static_cast<std::uint8_t>(d);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (solid[at(x, y)]) {
                relax(x, y, -1, 0, 2);
                relax(x, y, 0, -1, 2);
                relax(x, y, -1, -1, 3);
                relax(x, y, 1, -1, 3);
            }
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x)
            if (solid[at(x, y)]) {
                relax(x, y, 1, 0, 2);
                relax(x, y, 0, 1, 2);
                relax(x, y, 1, 1, 3);
                relax(x, y, -1, 1, 3);
            }

    // Shafts that fall through the map are dark depth below the rim, the
    // lower of the two ground levels beside them, in every look: a player
    // must never take one for ground.
    std::vector<int> rimY(static_cast<std::size_t>(width), 1 << 28);
    for (int x = 0; x < width; ++x) {
        const int column = std::clamp(FloorDiv(place.OriginX + x, Tile), 0, grids.Width - 1);
        if (groundTops[static_cast<std::size_t>(column)] < grids.Height) continue;
        int left = column, right = column;
        while (left > 0 && groundTops[static_cast<std::size_t>(left)] >= grids.Height) --left;
        while (right < grids.Width - 1 && groundTops[static_cast<std::size_t>(right)] >= grids.Height) ++right;
        rimY[static_cast<std::size_t>(x)] =
            std::max(groundTops[static_cast<std::size_t>(left)], groundTops[static_cast<std::size_t>(right)]) * Tile;
    }

    // The ground beside a shaft ends in a broken face, a ragged band a
    // few pixels to a quarter tile deep, from the rim down.
    std::vector<std::uint8_t> nearVoid(count, 0);
    for (int y = 0; y < height; ++y) {
        const int wy = place.OriginY + y;
        auto isVoid = [&](int x) { return !solid[at(x, y)] && wy > rimY[static_cast<std::size_t>(x)]; };
        for (int x = 0; x < width; ++x) {
            if (!isVoid(x)) continue;
            const int reach =
                6 + static_cast<int>(20.0f * Noise(static_cast<float>(wy) / 11.0f, static_cast<float>(x / 96), 36));
            for (int step : {-1, 1}) {
                const int from = x + step;
                if (from < 0 || from >= width || !solid[at(from, y)]) continue;
                for (int k = 0, px = from; k < reach && px >= 0 && px < width && solid[at(px, y)]; ++k, px += step)
                    nearVoid[at(px, y)] = 1;
            }
        }
    }

    const auto groups = ExitGroups(source);
    for (int y = 0; y < height; ++y) {
        const int wy = place.OriginY + y;
        const int row = FloorDiv(wy, Tile);
        for (int x = 0; x < width; ++x) {
            const int wx = place.OriginX + x;
            const std::size_t i = at(x, y);
            if (solid[i]) {
                image.Pixels[i] = Material(scene, wx, wy, kinds[i], depthUp[i], depth[i] / 2);
                if (nearVoid[i]) image.Pixels[i] = ShaftSide(wx, wy);
                continue;
            }
            const int hole = std::max(0, wy - rimY[static_cast<std::size_t>(x)]);
            Rgb colour = Backdrop(scene, wx, wy, hole);
            const int column = FloorDiv(wx, Tile);
            if (column >= 0 && column < grids.Width && row >= 0 && row < grids.Height) {
                const char ch = source.At(column, row);
                if (ch != '.' && legend::MeaningOf(ch)->Terrain <= 1 && legend::MeaningOf(ch)->Mover == 0) {
                    const auto& g = groups[static_cast<std::size_t>(row * grids.Width + column)];
                    Feature(scene, ch, wx, wy, wx - column * Tile, wy - row * Tile, g.data(), colour);
                }
            }
            for (const Sign& sign : source.Signs)
                SignPixel(sign.Gesture, wx - sign.Column * Tile, wy - sign.Row * Tile, colour);
            image.Pixels[i] = colour;
        }
    }

    // Ink along every outline, two pixels deep inside the solid, and free
    // space kept light beside it so the edge reads against any backdrop.
    const Rgb ink = scene.Style == Look::Castle ? Rgb{30, 20, 16} : Rgb{26, 20, 30};
    const Rgb light{236, 230, 214};
    auto touchesOther = [&](int x, int y) {
        const bool s = solid[at(x, y)];
        return (x > 0 && solid[at(x - 1, y)] != s) || (x + 1 < width && solid[at(x + 1, y)] != s) ||
               (y > 0 && solid[at(x, y - 1)] != s) || (y + 1 < height && solid[at(x, y + 1)] != s);
    };
    std::vector<std::uint8_t> edge(count, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) edge[at(x, y)] = touchesOther(x, y);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = at(x, y);
            Rgb& c = image.Pixels[i];
            if (solid[i]) {
                const bool nearEdge = edge[i] || (x > 0 && edge[at(x - 1, y)] && solid[at(x - 1, y)]) ||
                                      (x + 1 < width && edge[at(x + 1, y)] && solid[at(x + 1, y)]) ||
                                      (y > 0 && edge[at(x, y - 1)] && solid[at(x, y - 1)]) ||
                                      (y + 1 < height && edge[at(x, y + 1)] && solid[at(x, y + 1)]);
                if (nearEdge) c = edge[i] ? ink : Mix(ink, c, 0.25f);
                if (Brightness(c) > InkBrightnessMax && edge[i]) c = ink;
            } else if (edge[i]) {
                for (int k = 1; Brightness(c) < FreeBrightnessMin + 4 && k <= 10; ++k) c = Mix(c, light, 0.15f);
            }
            c.B = static_cast<std::uint8_t>((c.B & 0xFE) | (solid[i] ? 1 : 0));
        }
    return image;
}

}  // namespace maps
