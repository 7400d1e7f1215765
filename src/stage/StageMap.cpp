#include "stage/StageMap.h"

#include "stage/CellCodes.h"
#include "stage/CsvTable.h"
#include "stage/IniHeader.h"

#include "kit/files/CheckedFile.h"

#include <climits>
#include <set>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <fstream>
#include <system_error>

namespace {

// Index into a grid, or -1 when the cell lies outside the map or the grid.
long long CellOffset(const StageMap& map, const Grid& grid, int column, int row) {
    if (column < 0 || row < 0 || column >= map.Width || row >= map.Height) return -1;
    const long long offset = static_cast<long long>(row) * map.Width + column;
    return offset < static_cast<long long>(grid.size()) ? offset : -1;
}

void Report(std::string* failure, const std::string& directory, const char* file, const std::string& reason) {
    if (failure) *failure = directory + "/" + file + ": " + reason;
}

enum class GridKind { Terrain, Event, Mover };

// What our map files hold in a cell: an optionally signed whole number, blank
// space around it, or nothing at all (a missing cell reads 0).
bool LooksLikeNumber(std::string_view text) {
    std::size_t at = 0;
    const auto blank = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r')) ++at;
    };
    blank();
    if (at == text.size()) return true;
    if (text[at] == '-' || text[at] == '+') ++at;
    const std::size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == digits) return false;
    blank();
    return at == text.size();
}

// Whether a value is one the map format has for its grid.
bool InFormat(GridKind kind, std::int32_t value) {
    switch (kind) {
    case GridKind::Terrain:
        return value >= 0 && value <= 16;
    case GridKind::Event:
        return value == 0 || value == cells::BossTrigger || cells::IsExit(value) || value == cells::Deadly;
    case GridKind::Mover:
        return value == 0 || value == cells::Start || value == cells::Crow || value == cells::Spider ||
               value == cells::WeakSamurai || value == cells::Boar || value == cells::Wolf || value == cells::WeakNinja;
    }
    return true;
}

// Where a load off the playing thread collects its lines; null: say them.
thread_local std::vector<MapNote>* collecting = nullptr;

// A value outside the format is named once a file a process, however often
// the map is entered; the game then goes on as it always has with it.
void SayOutOfFormat(const std::string& path, const std::string& what) {
    if (collecting != nullptr) {
        collecting->push_back({path, what});
        return;
    }
    static std::set<std::string> said;
    if (!said.insert(path).second) return;
    std::fprintf(stderr, "vaskorel: %s: %s\n", path.c_str(), what.c_str());
}

const char* WhatItHolds(GridKind kind) {
    return kind == GridKind::Terrain ? "a terrain kind (0 to 16); read as no terrain"
           : kind == GridKind::Event ? "an event code; nothing happens there"
                                     : "a mover code; nothing waits there";
}

// Reads one grid file into its grid; false when the file cannot be read.
// `starts` counts the start cells met.
bool ReadGrid(CsvTable& table, const std::string& directory, const char* file, GridKind kind, StageMap& map,
              float& playerX, float& playerY, int& starts, bool judge, std::string* failure) {
    std::string reason;
    if (!table.Open(directory + "/" + file, &reason, MaxGridFileBytes)) {
        Report(failure, directory, file, reason);
        return false;
    }
    // A grid file with no cells at all is a damaged copy; the maps we ship
    // write every cell, zeros included.
    if (judge && table.Rows() == 0 && map.Width > 0 && map.Height > 0) {
        table.Clear();
        Report(failure, directory, file, "empty file");
        return false;
    }
    Grid& grid = kind == GridKind::Terrain ? map.TerrainGrid : kind == GridKind::Event ? map.EventGrid : map.MoverGrid;
    long long outside = 0;
    std::string firstOutside;
    for (int row = 0; row < map.Height; ++row) {
        for (int column = 0; column < map.Width; ++column) {
            if (judge && !LooksLikeNumber(table.CellText(row, column))) {
                table.Clear();
                Report(failure, directory, file,
                       "damaged (row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                           " is not a number)");
                return false;
            }
            std::int32_t value = table.CellInt(row, column);
            if (judge && !InFormat(kind, value) && outside++ == 0)
                firstOutside = "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + " holds " +
                               std::to_string(value) + ", which is not " + WhatItHolds(kind);
            if (kind == GridKind::Terrain && (value < 1 || value > 16)) value = 0;
            if (kind == GridKind::Mover && value == cells::Start) {
                ++starts;
                playerX = static_cast<float>(column * TileSize + TileSize / 2);
                playerY = static_cast<float>(row * TileSize + TileSize / 2);
            }
            grid[static_cast<std::size_t>(row) * static_cast<std::size_t>(map.Width) +
                 static_cast<std::size_t>(column)] = value;
        }
    }
    // Fewer lines than the header's height means a cut copy (a last line
    // without its line feed is forgiven).
    if (judge && static_cast<long long>(table.Rows()) + 1 < map.Height) {
        const std::string rows = std::to_string(table.Rows());
        table.Clear();
        Report(failure, directory, file, "cut short (" + rows + " of " + std::to_string(map.Height) + " rows)");
        return false;
    }
    table.Clear();
    if (outside > 0)
        SayOutOfFormat(directory + "/" + file,
                       firstOutside + (outside > 1 ? " (" + std::to_string(outside - 1) + " more such cells)" : ""));
    return true;
}

}  // namespace

void AllocateGrids(StageMap& map, int width, int height) {
    map.Width = width < 0 ? 0 : width;
    map.Height = height < 0 ? 0 : height;
    const std::size_t cells = static_cast<std::size_t>(map.Width) * static_cast<std::size_t>(map.Height);
    map.TerrainGrid.assign(cells, 0);
    map.EventGrid.assign(cells, 0);
    map.MoverGrid.assign(cells, 0);
    map.Allocated = true;
}

void ReleaseGrids(StageMap& map) {
    if (!map.Allocated) return;
    Grid().swap(map.TerrainGrid);
    Grid().swap(map.EventGrid);
    Grid().swap(map.MoverGrid);
    map.Allocated = false;
}

std::string FolderName(int index) {
    // Computed in 64 bits so that no index can overflow when one is added.
    char name[32];
    std::snprintf(name, sizeof name, "%02lld", index + 1LL);
    return name;
}

std::string MapDirectory(const std::string& contentRoot, int stageIndex, int mapIndex) {
    return contentRoot + "/stage/" + FolderName(stageIndex) + "/map/" + FolderName(mapIndex);
}

bool LoadStageMap(float& playerX, float& playerY, StageMap& map, const std::string& contentRoot, std::string* failure) {
    const std::string directory = MapDirectory(contentRoot, map.StageIndex, map.MapIndex);
    if (!LoadStageMapFrom(playerX, playerY, map, directory, failure)) return false;
    // An exit to a map that is not there: named, and the exit left as it is.
    enum class Target { Unknown, There, Missing };
    Target targets[cells::LastExit - cells::FirstExit + 1] = {};
    for (int row = 0; row < map.Height; ++row) {
        for (int column = 0; column < map.Width; ++column) {
            const std::int32_t code = GridValue(map, map.EventGrid, column, row);
            if (!cells::IsExit(code)) continue;
            Target& target = targets[cells::ExitTarget(code)];
            if (target == Target::Unknown) {
                std::string reason;
                const std::string header =
                    MapDirectory(contentRoot, map.StageIndex, cells::ExitTarget(code)) + "/info.ini";
                target = kit::files::CheckContentFile(header, MaxIniBytes, reason) ? Target::There : Target::Missing;
            }
            if (target == Target::Missing) {
                SayOutOfFormat(directory + "/Event.csv",
                               "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                                   " holds exit " + std::to_string(code) + ", which leads to map " +
                                   std::to_string(cells::ExitTarget(code) + 1) + ", which is not there");
                return true;
            }
        }
    }
    return true;
}

bool LoadStageMapQuietly(float& playerX, float& playerY, StageMap& map, const std::string& contentRoot,
                         std::string* failure, std::vector<MapNote>& notes) {
    std::vector<MapNote>* const outer = collecting;
    collecting = &notes;
    const bool loaded = LoadStageMap(playerX, playerY, map, contentRoot, failure);
    collecting = outer;
    return loaded;
}

void SayMapNotes(const std::vector<MapNote>& notes) {
    for (const MapNote& note : notes) SayOutOfFormat(note.Path, note.What);
}

namespace {

// Reads the header and the grids; false only when a file cannot be read or
// the header's size is out of bounds. `starts` counts the start cells.
bool ReadMap(float& playerX, float& playerY, StageMap& map, const std::string& directory, int& starts, bool judge,
             std::string* failure) {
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
                   " is negative or beyond the limit (" + std::to_string(MaxMapSide) + " tiles a side, " +
                   std::to_string(MaxMapCells) + " cells)");
        return false;
    }
    AllocateGrids(map, width, height);
    CsvTable table;
    return ReadGrid(table, directory, "Terrain.csv", GridKind::Terrain, map, playerX, playerY, starts, judge,
                    failure) &&
           ReadGrid(table, directory, "Event.csv", GridKind::Event, map, playerX, playerY, starts, judge, failure) &&
           ReadGrid(table, directory, "Mover.csv", GridKind::Mover, map, playerX, playerY, starts, judge, failure);
}

// Why the header file cannot serve, or "" when it can be read.
std::string HeaderTrouble(const std::string& path) {
    std::string reason;
    return kit::files::CheckContentFile(path, MaxIniBytes, reason) ? "" : reason;
}

}  // namespace

bool ReadStageMapFrom(float& playerX, float& playerY, StageMap& map, const std::string& directory,
                      std::string* failure) {
    int starts = 0;
    return ReadMap(playerX, playerY, map, directory, starts, false, failure);
}

bool LoadStageMapFrom(float& playerX, float& playerY, StageMap& map, const std::string& directory,
                      std::string* failure) {
    // A map without its header, without a size or without a start cell
    // would load as nothing and leave the player falling through a blank
    // screen; it fails instead, naming the file.
    const std::string trouble = HeaderTrouble(directory + "/info.ini");
    if (!trouble.empty()) {
        ReleaseGrids(map);
        map.Width = 0;
        map.Height = 0;
        Report(failure, directory, "info.ini", trouble);
        return false;
    }
    int starts = 0;
    if (!ReadMap(playerX, playerY, map, directory, starts, true, failure)) return false;
    if (map.Width <= 0 || map.Height <= 0) {
        Report(failure, directory, "info.ini",
               "the header gives no positive width and height (map size " + std::to_string(map.Width) + " x " +
                   std::to_string(map.Height) + ")");
        return false;
    }
    if (starts == 0) {
        Report(failure, directory, "Mover.csv", "no start cell (mover code " + std::to_string(cells::Start) + ")");
        return false;
    }
    return true;
}

int TileIndex(float coordinate) {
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

std::int32_t GridValue(const StageMap& map, const Grid& grid, int column, int row) {
    const long long offset = CellOffset(map, grid, column, row);
    return offset < 0 ? 0 : grid[static_cast<std::size_t>(offset)];
}

bool SetGridValue(const StageMap& map, Grid& grid, int column, int row, std::int32_t value) {
    const long long offset = CellOffset(map, grid, column, row);
    if (offset < 0) return false;
    grid[static_cast<std::size_t>(offset)] = value;
    return true;
}
