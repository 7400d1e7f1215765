#include "stage/StageMap.h"

#include "stage/CellCodes.h"
#include "stage/CsvTable.h"
#include "stage/IniHeader.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// Index into a grid, or -1 when the cell lies outside the map or the grid.
long long CellOffset(const StageMap& map, const Grid& grid, int column, int row)
{
    if (column < 0 || row < 0 || column >= map.Width || row >= map.Height)
        return -1;
    const long long offset = static_cast<long long>(row) * map.Width + column;
    return offset < static_cast<long long>(grid.size()) ? offset : -1;
}

void Report(std::string* failure, const std::string& directory, const char* file,
            const std::string& reason)
{
    if (failure)
        *failure = directory + "/" + file + ": " + reason;
}

enum class GridKind { Terrain, Event, Mover };

// Reads one grid file into its grid; false when the file cannot be read.
bool ReadGrid(CsvTable& table, const std::string& directory, const char* file, GridKind kind,
              StageMap& map, float& playerX, float& playerY, std::string* failure)
{
    std::string reason;
    if (!table.Open(directory + "/" + file, &reason)) {
        Report(failure, directory, file, reason);
        return false;
    }
    Grid& grid = kind == GridKind::Terrain ? map.TerrainGrid
                 : kind == GridKind::Event ? map.EventGrid
                                           : map.MoverGrid;
    for (int row = 0; row < map.Height; ++row) {
        for (int column = 0; column < map.Width; ++column) {
            std::int32_t value = table.CellInt(row, column);
            if (kind == GridKind::Terrain && (value < 1 || value > 16))
                value = 0;
            if (kind == GridKind::Mover && value == cells::Start) {
                playerX = static_cast<float>(column * TileSize + TileSize / 2);
                playerY = static_cast<float>(row * TileSize + TileSize / 2);
            }
            grid[static_cast<std::size_t>(row) * static_cast<std::size_t>(map.Width) +
                 static_cast<std::size_t>(column)] = value;
        }
    }
    table.Clear();
    return true;
}

} // namespace

void AllocateGrids(StageMap& map, int width, int height)
{
    map.Width = width < 0 ? 0 : width;
    map.Height = height < 0 ? 0 : height;
    const std::size_t cells = static_cast<std::size_t>(map.Width) * static_cast<std::size_t>(map.Height);
    map.TerrainGrid.assign(cells, 0);
    map.EventGrid.assign(cells, 0);
    map.MoverGrid.assign(cells, 0);
    map.Allocated = true;
}

void ReleaseGrids(StageMap& map)
{
    if (!map.Allocated)
        return;
    Grid().swap(map.TerrainGrid);
    Grid().swap(map.EventGrid);
    Grid().swap(map.MoverGrid);
    map.Allocated = false;
}

std::string MapDirectory(const std::string& contentRoot, int stageIndex, int mapIndex)
{
    // Computed in 64 bits so that no index can overflow when one is added.
    char tail[64];
    std::snprintf(tail, sizeof tail, "/stage/%02lld/map/%02lld", stageIndex + 1LL, mapIndex + 1LL);
    return contentRoot + tail;
}

bool LoadStageMap(float& playerX, float& playerY, StageMap& map, const std::string& contentRoot,
                  std::string* failure)
{
    return LoadStageMapFrom(playerX, playerY, map,
                            MapDirectory(contentRoot, map.StageIndex, map.MapIndex), failure);
}

bool LoadStageMapFrom(float& playerX, float& playerY, StageMap& map, const std::string& directory,
                      std::string* failure)
{
    ReleaseGrids(map);
    const std::string header = directory + "/info.ini";
    const int width = ReadIniInt(header, "header", "width", 0);
    const int height = ReadIniInt(header, "header", "height", 0);
    if (width < 0 || height < 0 || width > MaxMapSide || height > MaxMapSide ||
        static_cast<long long>(width) * height > MaxMapCells) {
        map.Width = 0;
        map.Height = 0;
        Report(failure, directory, "info.ini",
               "map size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is negative or beyond the limit (" + std::to_string(MaxMapSide) +
                   " tiles a side, " + std::to_string(MaxMapCells) + " cells)");
        return false;
    }
    AllocateGrids(map, width, height);
    CsvTable table;
    return ReadGrid(table, directory, "Terrain.csv", GridKind::Terrain, map, playerX, playerY, failure) &&
           ReadGrid(table, directory, "Event.csv", GridKind::Event, map, playerX, playerY, failure) &&
           ReadGrid(table, directory, "Mover.csv", GridKind::Mover, map, playerX, playerY, failure);
}

int TileIndex(float coordinate)
{
    // Any float in [-2^31, 2^31) truncates to an int without undefined
    // behaviour; beyond that we saturate, and NaN reads as far left/up.
    constexpr float Limit = 2147483648.0f;
    int whole = 0;
    if (std::isnan(coordinate))
        whole = INT_MIN;
    else if (coordinate >= Limit)
        whole = INT_MAX;
    else if (coordinate < -Limit)
        whole = INT_MIN;
    else
        whole = static_cast<int>(coordinate);
    return whole / TileSize;
}

std::int32_t GridValue(const StageMap& map, const Grid& grid, int column, int row)
{
    const long long offset = CellOffset(map, grid, column, row);
    return offset < 0 ? 0 : grid[static_cast<std::size_t>(offset)];
}

bool SetGridValue(const StageMap& map, Grid& grid, int column, int row, std::int32_t value)
{
    const long long offset = CellOffset(map, grid, column, row);
    if (offset < 0)
        return false;
    grid[static_cast<std::size_t>(offset)] = value;
    return true;
}
