/*
 * Works out where a map's painting lies, what the camera can show from a cell and which cells the
 * player might reach. PlacementOf turns the stage code's zero-based table into one-based numbers,
 * and PaintingSize takes its origins from there. ReachableCells floods outward from a start cell
 * such as FindStart yields. Both it and ViewFrom read terrain through TerrainAt, which gives 0
 * outside the grid.
 */
#include "Layout.h"

#include "stage/Backgrounds.h"
#include "stage/CellCodes.h"

#include <deque>

namespace maps {

Placement PlacementOf(int number) {
    const backgrounds::Placement place = backgrounds::Of(number - 1);
    if (place.Painting < 0) return {backgrounds::PaintingCount, 0, 0, false};
    return {place.Painting + 1, place.OriginX, place.OriginY, place.Stretched};
}

void PaintingSize(int number, int mapWidth, int mapHeight, int& width, int& height) {
    const Placement p = PlacementOf(number);
    if (number >= 4) {
        width = mapWidth * Tile;
        height = mapHeight * Tile;
        return;
    }
    // The image begins at its origin, so the origin is subtracted: one at -100 makes the painting
    // 100 pixels wider.
    width = mapWidth * Tile + FallMargin - p.OriginX;
    height = mapHeight * Tile + FallMargin - p.OriginY;
}

// Plain division rounds towards zero and would put -1 in tile 0. Here -1 and -Tile both give -1,
// and -Tile - 1 gives -2.
int TileOf(int worldPixel) { return worldPixel >= 0 ? worldPixel / Tile : -((-worldPixel + Tile - 1) / Tile); }

ViewRect ViewFrom(const MapGrids& grids, int column, int row) {
    constexpr int Radius = 46, HalfHeight = 46;  // a prone ninja's half height, rounded down
    constexpr int FallSlack = 20;                // one frame's fall past the bottom
    auto full = [&](int c, int r) { return grids.TerrainAt(c, r) == 2; };
    // A full neighbour holds the centre back from the shared edge; beside an open one the centre
    // may go right up to the cell's border.
    const int xLow = column * Tile + (full(column - 1, row) ? Radius : 0);
    const int xHigh = column * Tile + Tile - 1 - (full(column + 1, row) ? Radius : 0);
    const int yLow = row * Tile + (full(column, row - 1) ? HalfHeight : 0);
    int yHigh = row * Tile + Tile - 1 - (full(column, row + 1) ? HalfHeight : 0);
    if (row == grids.Height - 1 && !full(column, row + 1)) yHigh = grids.Height * Tile + FallSlack;
    // The high bounds are the last pixels the centre can take, so the added 1 makes the rectangle
    // half-open.
    return {xLow - ViewHalfWidth, yLow - ViewHalfHeight, xHigh + ViewHalfWidth + 1, yHigh + ViewHalfHeight + 1};
}

// The scan does not stop at a match, so the last start cell in row order wins. Without one, column
// and row keep their values.
bool FindStart(const MapGrids& grids, int& column, int& row) {
    bool found = false;
    for (int r = 0; r < grids.Height; ++r)
        for (int c = 0; c < grids.Width; ++c)
            if (grids.Mover[static_cast<std::size_t>(r * grids.Width + c)] == 3) {
                column = c;
                row = r;
                found = true;
            }
    return found;
}

std::vector<bool> ReachableCells(const MapGrids& grids, int startColumn, int startRow) {
    const int w = grids.Width, h = grids.Height;
    std::vector<bool> reached(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
    auto index = [w](int c, int r) { return static_cast<std::size_t>(r * w + c); };
    auto open = [&](int c, int r) { return grids.TerrainAt(c, r) != 2; };
    // Rows from a cell down to the first solid cell below it; far when none.
    auto groundBelow = [&](int c, int r) {
        // Ground is terrain 2 or above, while only 2 itself blocks movement. The cell's own row
        // counts as distance 0, and the search ends at the map's bottom.
        for (int k = 0; k <= JumpRows + 1 && r + k < h; ++k)
            if (grids.TerrainAt(c, r + k) >= 2) return k;
        return JumpRows + 2;
    };
    if (startColumn < 0 || startColumn >= w || startRow < 0 || startRow >= h || !open(startColumn, startRow))
        return reached;
    std::deque<std::pair<int, int>> queue{{startColumn, startRow}};
    reached[index(startColumn, startRow)] = true;
    while (!queue.empty()) {
        const auto [c, r] = queue.front();
        queue.pop_front();
        const std::int32_t event = grids.Event[index(c, r)];
        if (event == cells::Deadly || cells::IsExit(event)) continue;  // the map ends here for the player
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const int nc = c + s[0], nr = r + s[1];
            if (nc < 0 || nc >= w || nr < 0 || nr >= h || reached[index(nc, nr)] || !open(nc, nr)) continue;
            // Only upward steps need support. With ground in row 10, row 4 is 6 rows up and
            // allowed, while row 3 is 7 up and refused.
            if (s[1] < 0 && groundBelow(nc, nr) > JumpRows) continue;
            // Marking on entry to the queue, not on removal, keeps a cell from being queued twice.
            reached[index(nc, nr)] = true;
            queue.emplace_back(nc, nr);
        }
    }
    return reached;
}

}  // namespace maps
