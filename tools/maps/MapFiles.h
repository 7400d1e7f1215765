// Writes one map's directory in the game's format: info.ini with the size and
// the three CSV grids, one line per row, every line ending in a line feed.
#pragma once

#include "MapSource.h"

#include <string>

namespace maps {

// <contentRoot>/stage/01/map/NN for map number 1 to 7.
std::string MapDirectoryOf(const std::string& contentRoot, int number);

// Writes the four files into directory (created if missing). Returns false
// and a message when a file cannot be written.
bool WriteMapDirectory(const MapGrids& grids, const std::string& directory, std::string* error);

// The CSV text of one grid, as written.
std::string GridCsv(const std::vector<std::int32_t>& grid, int width, int height);

}  // namespace maps
