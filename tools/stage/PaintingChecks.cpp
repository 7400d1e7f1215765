// Checks that read a map's painted background, so a player can tell at a
// glance where he would fall and where the way on is: every shaft he can
// fall out of the map through is painted as dark depth, clearly unlike the
// ground beside it, every exit and hazard carries art of its own rather
// than plain sky or a flat patch of colour, and slopes too steep to walk are
// painted as rock, not as grassy hills.
//
// The painting is found beside the map the way the game finds it:
// <content>/Graphics/BG<n>.png for map directory <content>/stage/01/map/NN.
// A map without a painting there (a map maker's draft, a test fixture) is
// not checked here.
#include "Checks.h"

#include "stage/CellCodes.h"
#include "stage/TileShapes.h"

#include "Layout.h"
#include "PngFile.h"
#include "Scenery.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace stagetool {

namespace {

namespace fs = std::filesystem;

// Median brightness of a shaft's cells at most this, and at most half the
// ground's beside it.
constexpr int VoidBrightnessMax = 48;
// An exit or hazard cell: this share of its pixels must differ clearly from
// a plain free cell of the same row, and the art must hold both dark and
// light parts (an outline or shadow against a lit part).
constexpr double ArtShareMin = 0.2;
constexpr double ContrastShareMin = 0.03;
constexpr int DarkMax = 100, LightMin = 150, ColourDistance = 60;

int Brightness(toolimage::Rgb c) { return (299 * c.R + 587 * c.G + 114 * c.B) / 1000; }

std::string Cell(int row, int column) { return "row " + std::to_string(row) + ", column " + std::to_string(column); }

// The map's painting and where it lies in the world.
struct Painting {
    toolimage::Image Image;
    maps::Placement Place;
    int ExtentX = 1, ExtentY = 1;  // the map's size in world pixels, for the stretched painting
    std::string Name;

    // The painted pixel at a world position, or none outside the picture.
    std::optional<toolimage::Rgb> At(int wx, int wy) const {
        long long ix = wx - Place.OriginX, iy = wy - Place.OriginY;
        if (Place.Stretched) {
            ix = static_cast<long long>(wx) * Image.Width / ExtentX;
            iy = static_cast<long long>(wy) * Image.Height / ExtentY;
        }
        if (ix < 0 || iy < 0 || ix >= Image.Width || iy >= Image.Height) return std::nullopt;
        return Image.At(static_cast<int>(ix), static_cast<int>(iy));
    }
    std::vector<toolimage::Rgb> CellPixels(int column, int row) const {
        std::vector<toolimage::Rgb> out;
        for (int y = 0; y < TileSize; ++y)
            for (int x = 0; x < TileSize; ++x)
                if (const auto c = At(column * TileSize + x, row * TileSize + y)) out.push_back(*c);
        return out;
    }
};

std::optional<Painting> PaintingOf(const MapUnderCheck& m) {
    if (!m.Loaded || m.MapIndex < 0 || m.MapIndex > 6) return std::nullopt;
    const int number = m.MapIndex + 1;
    Painting p;
    p.Place = maps::PlacementOf(number);
    const fs::path content =
        fs::path(m.Directory).lexically_normal().parent_path().parent_path().parent_path().parent_path();
    const fs::path png = content / "Graphics" / ("BG" + std::to_string(p.Place.Background) + ".png");
    std::error_code error;
    if (!fs::exists(png, error)) return std::nullopt;
    std::string reason;
    if (!toolimage::ReadPng(png.string(), p.Image, &reason)) return std::nullopt;
    p.ExtentX = std::max(1, m.Map.Width * TileSize);
    p.ExtentY = std::max(1, m.Map.Height * TileSize);
    p.Name = png.filename().string();
    return p;
}

// Calls visit(painting, column, row) for every cell of a map that has its
// painting beside it.
template <typename Visit>
void ForEachPaintedCell(const MapUnderCheck& m, Visit visit) {
    const auto painting = PaintingOf(m);
    if (!painting) return;
    for (int row = 0; row < m.Map.Height; ++row)
        for (int column = 0; column < m.Map.Width; ++column) visit(*painting, column, row);
}

int MedianBrightness(const std::vector<toolimage::Rgb>& pixels) {
    if (pixels.empty()) return 0;
    std::vector<int> b;
    b.reserve(pixels.size());
    for (const toolimage::Rgb c : pixels) b.push_back(Brightness(c));
    std::nth_element(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(b.size() / 2), b.end());
    return b[b.size() / 2];
}

bool Solid(const StageMap& map, int column, int row) { return GridValue(map, map.TerrainGrid, column, row) >= 2; }

// The highest row of the ground that reaches the map's bottom in a column;
// the map's height when the column falls through.
int GroundTop(const StageMap& map, int column) {
    int r = map.Height;
    while (r > 0 && Solid(map, column, r - 1)) --r;
    return r;
}

// Every column the ninja can reach and fall out of the map through is dark
// below the rim (the lower of the ground levels on either side), and much
// darker than that ground.
void CheckShaftsAreVoids(const MapUnderCheck& m, Report& report) {
    const auto painting = PaintingOf(m);
    const auto start = std::pair{TileIndex(m.StartX), TileIndex(m.StartY)};
    if (!painting || m.StartX < 0.0f || m.Map.Height <= 0) return;
    const maps::MapGrids grids = GridsOf(m);
    const auto reached = maps::ReachableCells(grids, start.first, start.second);
    const StageMap& map = m.Map;
    const int bottom = map.Height - 1;
    for (int column = 0; column < map.Width; ++column) {
        if (Solid(map, column, bottom) || !reached[static_cast<std::size_t>(bottom * map.Width + column)]) continue;
        int left = column, right = column;
        while (left > 0 && GroundTop(map, left) >= map.Height) --left;
        while (right < map.Width - 1 && GroundTop(map, right) >= map.Height) ++right;
        const int rim = std::max(GroundTop(map, left), GroundTop(map, right));
        const int groundColumn = GroundTop(map, left) >= GroundTop(map, right) ? left : right;
        for (int row = rim; row <= bottom; ++row) {
            if (Solid(map, column, row)) continue;
            const int shaft = MedianBrightness(painting->CellPixels(column, row));
            const int ground = MedianBrightness(painting->CellPixels(groundColumn, row));
            if (shaft > VoidBrightnessMax || 2 * shaft > ground)
                report.Repeated(m, "", "shaft painting",
                                painting->Name + ", " + Cell(row, column) +
                                    " lies over a fall out of the map, but its painting (brightness " +
                                    std::to_string(shaft) + ") does not read as a void beside the ground at column " +
                                    std::to_string(groundColumn) + " (" + std::to_string(ground) + ")");
        }
    }
}

int Distance(toolimage::Rgb a, toolimage::Rgb b) {
    return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
}

bool Plain(const StageMap& map, int column, int row) {
    return GridValue(map, map.TerrainGrid, column, row) == 0 && GridValue(map, map.EventGrid, column, row) == 0;
}

// A cell of plain free space (no terrain, no event) to compare with: the
// one above when it is plain, else the nearest of the row.
std::optional<std::pair<int, int>> PlainCellNear(const StageMap& map, int column, int row) {
    if (row > 0 && Plain(map, column, row - 1)) return std::pair{column, row - 1};
    for (int d = 1; d < map.Width; ++d)
        for (const int c : {column - d, column + d})
            if (c >= 0 && c < map.Width && Plain(map, c, row)) return std::pair{c, row};
    return std::nullopt;
}

void CheckWayOnAndHazardArt(const MapUnderCheck& m, Report& report) {
    const StageMap& map = m.Map;
    ForEachPaintedCell(m, [&](const Painting& painting, int column, int row) {
        const std::int32_t event = GridValue(map, map.EventGrid, column, row);
        if (event != cells::Deadly && !cells::IsExit(event)) return;
        if (GridValue(map, map.TerrainGrid, column, row) >= 2) return;  // hidden in rock: nothing to show
        const auto plain = PlainCellNear(map, column, row);
        if (!plain) return;
        const auto art = painting.CellPixels(column, row);
        const auto reference = painting.CellPixels(plain->first, plain->second);
        if (art.size() != reference.size() || art.empty()) return;
        std::size_t differing = 0, dark = 0, light = 0;
        for (std::size_t i = 0; i < art.size(); ++i) {
            if (Distance(art[i], reference[i]) <= ColourDistance) continue;
            ++differing;
            dark += Brightness(art[i]) <= DarkMax;
            light += Brightness(art[i]) >= LightMin;
        }
        const double n = static_cast<double>(art.size());
        const std::string what = event == cells::Deadly ? "the hazard" : "the exit";
        if (static_cast<double>(differing) < ArtShareMin * n)
            report.Repeated(m, "", "feature art",
                            painting.Name + ", " + Cell(row, column) + ": " + what +
                                " looks like the plain free cell at " + Cell(plain->second, plain->first) +
                                "; paint it so it reads at a glance");
        else if (static_cast<double>(dark) < ContrastShareMin * n || static_cast<double>(light) < ContrastShareMin * n)
            report.Repeated(m, "", "feature art",
                            painting.Name + ", " + Cell(row, column) + ": " + what +
                                " is painted as a flat patch; give it dark and light parts (an outline, a shadow)");
    });
}

// Slopes too steep to walk up must not look like a grassy hill: the solid
// pixels of their cells (the painter marks them in the lowest bit of blue)
// show no grass green.
void CheckSteepSlopesAreRock(const MapUnderCheck& m, Report& report) {
    const StageMap& map = m.Map;
    ForEachPaintedCell(m, [&](const Painting& painting, int column, int row) {
        if (!maps::Steep(GridValue(map, map.TerrainGrid, column, row))) return;
        std::size_t solid = 0, green = 0;
        for (const toolimage::Rgb c : painting.CellPixels(column, row)) {
            if ((c.B & 1) == 0) continue;
            ++solid;
            green += c.G > c.R + 30 && c.G > c.B + 20;
        }
        if (solid > 0 && 50 * green > solid)
            report.Repeated(m, "", "steep slope painting",
                            painting.Name + ", " + Cell(row, column) +
                                ": a slope too steep to walk is painted green like a hill; paint it as a rock face");
    });
}

}  // namespace

void AddPaintingChecks(CheckList& checks) {
    checks.PerMap.push_back(CheckShaftsAreVoids);
    checks.PerMap.push_back(CheckWayOnAndHazardArt);
    checks.PerMap.push_back(CheckSteepSlopesAreRock);
}

}  // namespace stagetool
