// Where each map's background lies in the world, and how far the painting
// reaches, plus a rough model of where the player can get to.
//
// The placements are the game's own (stage/Backgrounds.h), by map number
// here; the painter and the checks read them through PlacementOf.
#pragma once

#include "MapSource.h"
#include "stage/TileShapes.h"

#include <vector>

namespace maps {

constexpr int Tile = TileSize;      // pixels per cell
constexpr int ViewHalfWidth = 800;  // the camera keeps the player at the screen centre
constexpr int ViewHalfHeight = 450;
constexpr int FallMargin = 576;  // painted below outdoor maps, for a fall into a pit

struct Placement {
    int Background = 1;  // BG number, 1 to 5
    int OriginX = 0;     // world position of the image's top-left corner
    int OriginY = 0;
    bool Stretched = false;  // drawn over exactly the map's extent
};

// The placement for map number 1 to 7.
Placement PlacementOf(int number);

// The painted image's size for map number 1 to 5: outdoor maps reach
// FallMargin beyond the map's right and bottom edges; the stretched map and
// the enclosed castle are painted at exactly the map's extent.
void PaintingSize(int number, int mapWidth, int mapHeight, int& width, int& height);

// Cells the player can plausibly reach from the start: free of full blocks,
// entered sideways or downwards at will (running, falling, steering in the
// air) and upwards only within JumpRows of something to stand on. Exit and
// deadly cells count as reached but lead nowhere. Row by row, Width x Height.
constexpr int JumpRows = 6;  // a strong stroke lifts the ninja a little over 500 pixels
std::vector<bool> ReachableCells(const MapGrids& grids, int startColumn, int startRow);

// World pixels the camera can show while the ninja's centre is in the cell:
// half-open, [X0, X1) x [Y0, Y1). The centre keeps a capsule's radius from a
// full block beside, above or below the cell, and in the bottom row it can
// sink a little below the map before the fall counts as death.
struct ViewRect {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};
ViewRect ViewFrom(const MapGrids& grids, int column, int row);

// Floor division for tile indices of world pixels that may be negative.
int TileOf(int worldPixel);

// The start cell (mover 3) of a map; false when it has none.
bool FindStart(const MapGrids& grids, int& column, int& row);

}  // namespace maps
