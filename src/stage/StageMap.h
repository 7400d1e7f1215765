// The map being played: its size, three grids and the tile outlines.
//
// The World owns one StageMap for its whole life. A map lives in the
// directory <content root>/stage/SS/map/MM (SS = StageIndex + 1, MM =
// MapIndex + 1, two digits each) as "info.ini" (section "header", keys
// "width" and "height", in tiles) and the grids "Terrain.csv", "Event.csv"
// and "Mover.csv": line n of a file is row n, cell m of a line is column m.
// A map change releases the grids, sets MapIndex and loads again.
//
// Grid lookups from world positions go through TileIndex and GridValue, so a
// position outside the map reads 0 (free space, no event, no mover).
#pragma once

#include "stage/TileShapes.h"

#include <cstdint>
#include <string>
#include <vector>

// One grid: Height rows of Width values, row by row from the top-left cell.
using Grid = std::vector<std::int32_t>;

// Largest map the loader accepts. Our biggest map is a few hundred tiles
// across; a header beyond this is damaged, and trusting it would let a
// few bytes of text ask for gigabytes.
constexpr int MaxMapSide = 4096;        // tiles per side
constexpr int MaxMapCells = 1'000'000;  // Width x Height
// Longest grid file read: the largest map written with every cell as wide
// as an int can be ("-2147483648,") stays below it.
constexpr unsigned long long MaxGridFileBytes = 16ull * MaxMapCells;

class StageMap {
public:
    TileShapeTable Shapes;  // outlines of the terrain kinds, never changed
    int Width = 0;          // tiles across
    int Height = 0;         // tiles down
    Grid TerrainGrid;       // terrain kind per cell, 0 to 16
    Grid EventGrid;         // event code per cell
    Grid MoverGrid;         // mover code per cell; 3 start, -1 consumed by the spawner
    int StageIndex = 0;     // zero-based; selects the stage directory
    int MapIndex = 0;       // zero-based; selects the map directory

    // True between AllocateGrids and ReleaseGrids.
    bool HasGrids() const { return Allocated; }

private:
    friend void AllocateGrids(StageMap& map, int width, int height);
    friend void ReleaseGrids(StageMap& map);
    bool Allocated = false;
};

// Sets Width and Height and creates the three grids, all cells 0. A negative
// size counts as 0. Used by the loader and by tests that build maps in code.
void AllocateGrids(StageMap& map, int width, int height);
// Frees the three grids (nothing when there are none); Width and Height stay.
void ReleaseGrids(StageMap& map);

// <contentRoot>/stage/SS/map/MM for the given zero-based indices.
std::string MapDirectory(const std::string& contentRoot, int stageIndex, int mapIndex);
// MM alone: the folder name of a zero-based stage or map index, "01" for 0.
std::string FolderName(int index);

// Loads the map named by the map's StageIndex and MapIndex under contentRoot
// (the World passes kit::ContentRoot()). Sets the size and the grids; places
// the player (playerX, playerY) at the centre of the last start cell (mover
// 3) in row-by-row order, or leaves it where it was when there is none.
// Terrain values outside 1 to 16 are stored as 0; cells a file lacks read 0.
// Returns false when info.ini is missing or unreadable, its size is not
// positive or beyond MaxMapSide / MaxMapCells, a grid file cannot be read or
// has no cells at all, or the mover grid has no start cell; *failure (if
// given) then receives "<map directory>/<file>: <reason>". Leftover grids
// are released first. Called when a World is built and at every map change.
bool LoadStageMap(float& playerX, float& playerY, StageMap& map, const std::string& contentRoot,
                  std::string* failure = nullptr);

// A line the loader says on stderr about a file (a cell outside the format),
// once per file and process.
struct MapNote {
    std::string Path;
    std::string What;
};
// LoadStageMap, safe on any thread: the lines it would say are collected in
// `notes` instead, for SayMapNotes when the map is put to use.
bool LoadStageMapQuietly(float& playerX, float& playerY, StageMap& map, const std::string& contentRoot,
                         std::string* failure, std::vector<MapNote>& notes);
// Says collected lines as LoadStageMap would have, skipping files already
// named. The thread that plays only.
void SayMapNotes(const std::vector<MapNote>& notes);
// The same from an explicit map directory (tests).
bool LoadStageMapFrom(float& playerX, float& playerY, StageMap& map, const std::string& directory,
                      std::string* failure = nullptr);
// Reads what is there without judging it: false only when a grid file cannot
// be read or the size is negative or beyond the limits; a missing header
// reads as a 0 x 0 map and a missing start cell leaves the player where it
// was. For the stage tool, which reports every such problem in its own words.
bool ReadStageMapFrom(float& playerX, float& playerY, StageMap& map, const std::string& directory,
                      std::string* failure = nullptr);

// Tile index of a world coordinate: truncated toward zero to an integer, then
// divided by 96 toward zero, so -95.99 to 95.99 all give 0. NaN and values
// beyond the int range give an index far outside every map (the truncation
// is never undefined), with room for small offsets without overflow.
int TileIndex(float coordinate);

// The grid's value at (column, row), or 0 outside the map (or outside a grid
// smaller than the map says).
std::int32_t GridValue(const StageMap& map, const Grid& grid, int column, int row);
// Writes a cell; nothing happens outside the map. Returns whether it wrote.
bool SetGridValue(const StageMap& map, Grid& grid, int column, int row, std::int32_t value);
