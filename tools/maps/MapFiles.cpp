/*
 * Writes a map's grids to disk as text. WriteMapDirectory makes the directory, then sends the size
 * header and the three GridCsv texts through WriteText, stopping at the first failure.
 */
#include "MapFiles.h"

#include "stage/StageMap.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace maps {

std::string MapDirectoryOf(const std::string& contentRoot, int number) {
    // Map numbers count from 1 here, the stage code's index from 0.
    return MapDirectory(contentRoot, 0, number - 1);
}

std::string GridCsv(const std::vector<std::int32_t>& grid, int width, int height) {
    std::string text;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (column > 0) text += ',';
            text += std::to_string(grid[static_cast<std::size_t>(row * width + column)]);
        }
        text += '\n';
    }
    return text;
}

namespace {

bool WriteText(const std::string& path, const std::string& text, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        if (error) *error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace

bool WriteMapDirectory(const MapGrids& grids, const std::string& directory, std::string* error) {
    std::error_code ec;
    // The error code keeps this call from throwing; a directory that could not be made shows up
    // when info.ini fails to open.
    std::filesystem::create_directories(directory, ec);
    const std::string header =
        "[header]\nwidth=" + std::to_string(grids.Width) + "\nheight=" + std::to_string(grids.Height) + "\n";
    // Files written before a failure stay in place.
    return WriteText(directory + "/info.ini", header, error) &&
           WriteText(directory + "/Terrain.csv", GridCsv(grids.Terrain, grids.Width, grids.Height), error) &&
           WriteText(directory + "/Event.csv", GridCsv(grids.Event, grids.Width, grids.Height), error) &&
           WriteText(directory + "/Mover.csv", GridCsv(grids.Mover, grids.Width, grids.Height), error);
}

}  // namespace maps
