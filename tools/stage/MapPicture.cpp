/*
 * Turns a loaded map into one image by painting layers over each other, later ones covering
 * earlier ones. RenderMap picks a tile size with RenderScale, lays down the title strip and any
 * underlay, then passes the same canvas and scale to the terrain, grid and marker passes in that
 * order. Those passes place a cell at column * scale and TitleStrip + row * scale, so a change to
 * either mapping must be made in all of them and in the underlay copy.
 */
#include "MapPicture.h"

#include "stage/CellCodes.h"
#include "stage/EnemyKinds.h"
#include "stage/StageMap.h"

#include <algorithm>
#include <filesystem>

namespace stagetool {

namespace {

constexpr Rgb Paper = {248, 246, 240};
constexpr Rgb Decoration = {226, 236, 222};  // kind 1: free space painted as scenery
constexpr Rgb Solid = {156, 150, 142};
constexpr Rgb Edge = {40, 36, 44};
constexpr Rgb GridLine = {120, 150, 230};
constexpr Rgb Ink = {20, 20, 20};
constexpr Rgb StartColour = {30, 170, 60};
constexpr Rgb EnemyColour = {200, 60, 40};
constexpr Rgb ExitColour = {40, 90, 210};
constexpr Rgb DeathColour = {230, 120, 0};
constexpr Rgb BossColour = {150, 40, 170};
// Shared by events that match none of the known codes and movers without a name, so both stand out
// in the same way.
constexpr Rgb UnknownColour = {255, 0, 200};

// A code that is neither the start nor a known enemy is shown as its decimal number, so the label
// still tells which value the cell holds.
std::string MoverLabel(std::int32_t code) {
    if (code == cells::Start) return "START";
    const EnemyKind* kind = enemies::FindByCode(code);
    return kind != nullptr ? kind->Label : std::to_string(code);
}

std::string EventLabel(std::int32_t code) {
    if (code == cells::BossTrigger) return "BOSS";
    if (cells::IsExit(code)) return "TO" + FolderName(cells::ExitTarget(code));
    if (code == cells::Deadly) return "DEATH";
    return std::to_string(code);
}

// Tests the codes in the same order as EventLabel; keep the two in step, or a marker's colour and
// its text will disagree.
Rgb EventColour(std::int32_t code) {
    if (code == cells::BossTrigger) return BossColour;
    if (cells::IsExit(code)) return ExitColour;
    if (code == cells::Deadly) return DeathColour;
    return UnknownColour;
}

void DrawTerrain(Canvas& canvas, const StageMap& map, int scale, bool fill) {
    // Shape coordinates are in units of TileSize per tile; this factor brings them to picture
    // pixels.
    const float unit = static_cast<float>(scale) / static_cast<float>(TileSize);
    for (int row = 0; row < map.Height; ++row) {
        for (int column = 0; column < map.Width; ++column) {
            const int kind = GridValue(map, map.TerrainGrid, column, row);
            const int left = column * scale;
            const int top = TitleStrip + row * scale;
            if (kind == 1 && fill) canvas.FillRect(left, top, scale, scale, Decoration);
            const auto segments = map.Shapes.SegmentsOf(kind);
            if (segments.empty() || !fill) continue;
            // Only the start of each segment becomes a corner, so the fill matches the outline
            // only if each segment begins where the one before it ended.
            std::vector<Point> corners;
            for (const Segment& s : segments)
                corners.push_back({static_cast<float>(left) + s.X1 * unit, static_cast<float>(top) + s.Y1 * unit});
            canvas.FillPolygon(corners, Solid);
        }
    }
    // Outlines after all fills, so neighbouring tiles do not paint over them.
    for (int row = 0; row < map.Height; ++row) {
        for (int column = 0; column < map.Width; ++column) {
            const float left = static_cast<float>(column * scale);
            const float top = static_cast<float>(TitleStrip + row * scale);
            for (const Segment& s : map.Shapes.SegmentsOf(GridValue(map, map.TerrainGrid, column, row)))
                canvas.Line(left + s.X1 * unit, top + s.Y1 * unit, left + s.X2 * unit, top + s.Y2 * unit, Edge);
        }
    }
}

void DrawGrid(Canvas& canvas, const StageMap& map, int scale) {
    const int bottom = TitleStrip + map.Height * scale;
    const int right = map.Width * scale;
    // The bound is inclusive, so a width that is a multiple of 10 also gets a line at its far
    // edge.
    for (int column = 0; column <= map.Width; column += 10) {
        canvas.FillRect(column * scale, TitleStrip, 1, bottom - TitleStrip, GridLine);
        canvas.Text(column * scale + 2, TitleStrip + 2, std::to_string(column), GridLine);
    }
    for (int row = 0; row <= map.Height; row += 10) {
        canvas.FillRect(0, TitleStrip + row * scale, right, 1, GridLine);
        // Row 0 gets no number because it would land on the same spot as column 0's.
        if (row > 0) canvas.Text(2, TitleStrip + row * scale + 2, std::to_string(row), GridLine);
    }
}

void DrawMarkers(Canvas& canvas, const StageMap& map, int scale) {
    const int text = scale >= 48 ? 2 : 1;
    for (int row = 0; row < map.Height; ++row) {
        for (int column = 0; column < map.Width; ++column) {
            const int left = column * scale;
            const int top = TitleStrip + row * scale;
            const std::int32_t event = GridValue(map, map.EventGrid, column, row);
            if (event != 0) {
                const Rgb colour = EventColour(event);
                canvas.FillRect(left + 1, top + 1, scale - 2, 2, colour);
                canvas.FillRect(left + 1, top + scale - 3, scale - 2, 2, colour);
                canvas.FillRect(left + 1, top + 1, 2, scale - 2, colour);
                canvas.FillRect(left + scale - 3, top + 1, 2, scale - 2, colour);
                // Event text sits at the top of the cell and mover text near the bottom, so a cell
                // holding both stays readable. Tiles under 16 pixels get the frame and dot without
                // text.
                if (scale >= 16) canvas.Text(left + 4, top + 4, EventLabel(event), colour, text);
            }
            const std::int32_t mover = GridValue(map, map.MoverGrid, column, row);
            if (mover != 0) {
                const Rgb colour = mover == cells::Start      ? StartColour
                                   : MoverName(mover).empty() ? UnknownColour
                                                              : EnemyColour;
                // The radius is 5 at scale 32; below scale 6 the division gives 0, and the minimum
                // of 1 keeps a dot.
                canvas.FillCircle(left + scale / 2, top + scale / 2, std::max(1, scale / 6), colour);
                if (scale >= 16) canvas.Text(left + 3, top + scale - 5 * text - 4, MoverLabel(mover), colour, text);
            }
        }
    }
}

}  // namespace

// Steps down from 32 until both limits hold. A 1000 by 20 map stops at 16, since 17 would make it
// 17000 pixels wide; a 200 by 200 map stops at 24, giving 23.04 million pixels. The floor of 2
// wins over the limits, so a side above 8192 tiles still exceeds 16384 pixels.
int RenderScale(int width, int height) {
    int scale = 32;
    // 64-bit arithmetic keeps the products below from overflowing on huge maps, and the minimum of
    // 1 covers an empty one.
    const long long side = std::max({width, height, 1});
    const long long cells = std::max(1LL, static_cast<long long>(width) * std::max(height, 0));
    while (scale > 2 && (side * scale > 16384 || cells * scale * scale > 24'000'000LL)) --scale;
    return scale;
}

Canvas RenderMap(const MapUnderCheck& m, const Canvas* underlay) {
    const StageMap& map = m.Map;
    const int scale = RenderScale(map.Width, map.Height);
    // The extra pixel row holds the closing grid line: 20 rows at scale 32 put it at y 654 in a
    // picture 655 high.
    Canvas canvas(std::max(map.Width * scale, 200), TitleStrip + map.Height * scale + 1, Paper);
    canvas.FillRect(0, 0, canvas.Width(), TitleStrip, {230, 230, 236});
    const std::string title = std::filesystem::path(m.Directory).filename().string() + "  " +
                              std::to_string(map.Width) + " X " + std::to_string(map.Height);
    canvas.Text(3, 4, title, Ink);
    // The underlay is copied pixel for pixel without scaling, so it must have been made at this
    // same RenderScale to line up with the tiles.
    if (underlay)
        for (int y = 0; y < underlay->Height(); ++y)
            for (int x = 0; x < underlay->Width(); ++x) canvas.Plot(x, TitleStrip + y, underlay->At(x, y));
    DrawTerrain(canvas, map, scale, underlay == nullptr);
    DrawGrid(canvas, map, scale);
    DrawMarkers(canvas, map, scale);
    return canvas;
}

}  // namespace stagetool
