/*
 * Turns rows of legend characters into the info.ini and the three CSV grids of a map directory,
 * and can point the kit at the result. WriteMap translates each character into a terrain, an event
 * and a mover value, lays the extra cells over them and writes the files. Use must be called
 * before the kit reads from here; the destructor undoes it.
 */
#include "FixtureStage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "kit/Kit.h"
#include "stage/MapLegend.h"

namespace testsupport {

namespace {

void WriteGrid(const std::filesystem::path& file, const std::vector<std::vector<int>>& grid) {
    std::ofstream out(file, std::ios::binary);
    for (const std::vector<int>& row : grid) {
        for (size_t column = 0; column < row.size(); ++column) {
            out << (column == 0 ? "" : ",") << row[column];
        }
        // Every row ends with a line feed, the last one too, which the map format check asks for.
        out << '\n';
    }
}

void Place(std::vector<std::vector<int>>& grid, const std::vector<CellValue>& cells) {
    for (const CellValue& cell : cells) {
        // Cells outside the grid are dropped silently. The row is tested first because the column
        // test already indexes by it. If two entries name the same cell, the later one wins.
        if (cell.Row >= 0 && cell.Row < static_cast<int>(grid.size()) && cell.Column >= 0 &&
            cell.Column < static_cast<int>(grid[static_cast<size_t>(cell.Row)].size())) {
            grid[static_cast<size_t>(cell.Row)][static_cast<size_t>(cell.Column)] = cell.Value;
        }
    }
}

legend::CellMeaning MeaningOf(char cell) {
    const std::optional<legend::CellMeaning> meaning = legend::MeaningOf(cell);
    if (!meaning) {
        throw std::invalid_argument(std::string("no legend character '") + cell + "'");
    }
    return *meaning;
}

}  // namespace

int TerrainKindOf(char cell) { return MeaningOf(cell).Terrain; }

FixtureStage::FixtureStage() : tree("fixture") {}

FixtureStage::~FixtureStage() {
    // A fixture that was never put in use leaves the content root alone, as another one may have
    // set it.
    if (inUse) {
        kit::SetContentRoot("");
    }
}

std::filesystem::path FixtureStage::MapDirectory(int mapIndex) const {
    char name[16];
    // Directory names count from one with at least two digits: index 0 is 01, index 6 is 07.
    std::snprintf(name, sizeof name, "%02d", mapIndex + 1);
    return tree.Root() / "stage" / "01" / "map" / name;
}

void FixtureStage::WriteMap(int mapIndex, const std::vector<std::string>& terrain, const std::vector<CellValue>& events,
                            const std::vector<CellValue>& movers) const {
    const std::filesystem::path directory = MapDirectory(mapIndex);
    std::filesystem::create_directories(directory);
    size_t width = 0;
    for (const std::string& row : terrain) {
        width = std::max(width, row.size());
    }
    const size_t height = terrain.size();
    std::vector<std::vector<int>> kinds(height, std::vector<int>(width, 0));
    // Both copies are taken while kinds is still all zeros; after the loop they would carry
    // terrain values.
    std::vector<std::vector<int>> eventGrid = kinds;
    std::vector<std::vector<int>> moverGrid = kinds;
    for (size_t row = 0; row < height; ++row) {
        // Runs to the length of this row only, so the cells missing from a short row keep their 0.
        // An unknown character throws here, before any file of the map is written.
        for (size_t column = 0; column < terrain[row].size(); ++column) {
            const legend::CellMeaning meaning = MeaningOf(terrain[row][column]);
            kinds[row][column] = meaning.Terrain;
            eventGrid[row][column] = meaning.Event;
            moverGrid[row][column] = meaning.Mover;
        }
    }
    // Comes after the loop so that explicit cells replace what the characters placed; a value of 0
    // clears a cell.
    Place(eventGrid, events);
    Place(moverGrid, movers);
    {
        std::ofstream ini(directory / "info.ini", std::ios::binary);
        ini << "[header]\nwidth=" << width << "\nheight=" << height << "\n";
    }
    WriteGrid(directory / "Terrain.csv", kinds);
    WriteGrid(directory / "Event.csv", eventGrid);
    WriteGrid(directory / "Mover.csv", moverGrid);
}

void FixtureStage::Use() {
    kit::SetContentRoot(tree.Path());
    inUse = true;
}

}  // namespace testsupport
