// The map source texts of a directory, read for what the pilots learn from
// them that the built maps do not keep: the names of the hazards' paintings
// and where the teaching signs stand.
#pragma once

#include <string>
#include <vector>

#include "MapSource.h"

namespace pilot {

// Every source in the directory that parses; an unreadable one is left out,
// which only costs what it would have told.
std::vector<maps::MapSource> ReadMapSources(const std::string& directory);

}  // namespace pilot
