// Maps for world tests, built in memory from text rows in the maps' legend.
#pragma once

#include <string>
#include <vector>

#include "FixtureStage.h"
#include "stage/StageMap.h"

namespace worldtest {

inline void BuildMap(StageMap& map, const std::vector<std::string>& rows) {
    size_t width = 0;
    for (const std::string& row : rows) {
        width = std::max(width, row.size());
    }
    AllocateGrids(map, static_cast<int>(width), static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            SetGridValue(map, map.TerrainGrid, static_cast<int>(c), static_cast<int>(r),
                         testsupport::TerrainKindOf(rows[r][c]));
        }
    }
}

}  // namespace worldtest
