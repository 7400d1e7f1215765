// Small maps drawn as text, written into a temporary content root so a test
// can load them through the game's own loader.
//
// The rows use the maps' own legend (stage/MapLegend.h): '.' free, '#' full
// block, 'S' the player's start, the enemies by their letters, '1' to '7'
// exits and so on, so a fixture row reads like a map source. A character the
// legend does not know throws std::invalid_argument. Rows may differ in
// length; the map is as wide as the longest, padded with free cells.
#pragma once

#include "TempTree.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A value placed in the event or mover grid.
struct CellValue {
    int Column = 0;
    int Row = 0;
    int Value = 0;
};

// The terrain kind a legend character stands for; throws for a character the
// legend does not know.
int TerrainKindOf(char cell);

class FixtureStage {
public:
    // Creates an empty temporary content root.
    FixtureStage();
    // Removes the whole tree (and restores the kit's default content root if
    // Use pointed it here). Not copyable, as its tree is not.
    ~FixtureStage();

    // Writes stage/01/map/<mapIndex + 1> from the text rows, then the extra
    // event and mover cells over what the rows placed.
    void WriteMap(int mapIndex, const std::vector<std::string>& terrain, const std::vector<CellValue>& events = {},
                  const std::vector<CellValue>& movers = {}) const;
    // The map directory of a map index under this root.
    std::filesystem::path MapDirectory(int mapIndex) const;
    // Points the kit's content root here.
    void Use();

    const std::filesystem::path& Root() const { return tree.Root(); }

private:
    TempTree tree;
    bool inUse = false;
};

}  // namespace testsupport
