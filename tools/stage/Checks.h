// What `vaskorel-stage check` looks at, and the list of checks it runs.
//
// Each map directory named on the command line is inspected once into a
// MapUnderCheck: the game's own loader result plus what the raw files look
// like (line and cell counts, texts that are not plain numbers). Checks then
// read those records and add findings. Per-map checks see one map; stage
// checks see all maps named together (for things that span maps, such as
// exits or shared backgrounds). New checks go into a list, so content checks
// can live in their own source file (ContentChecks.cpp).
#pragma once

#include "stage/CsvTable.h"
#include "stage/StageMap.h"

#include "MapSource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace stagetool {

// One CSV grid file as the map maker wrote it.
struct GridFile {
    const char* Name = "";  // "Terrain.csv" ...
    bool Readable = false;
    std::string Failure;                  // why it could not be read
    std::uint32_t Rows = 0;               // lines ended by a line feed
    std::vector<std::uint32_t> RowCells;  // cells per line (the first MaxRowsKept)
    bool UnendedTail = false;             // text after the last line feed, which the game ignores
    // Cells whose text is not a plain whole number: (row, column) -> text.
    std::map<std::pair<int, int>, std::string> OddTexts;
};

// One map directory, loaded the way the game loads it.
struct MapUnderCheck {
    std::string Directory;
    int MapIndex = -1;  // from a directory named 01..99, else -1
    bool HeaderExists = false;
    bool HeaderHasWidth = false;
    bool HeaderHasHeight = false;
    int HeaderWidth = 0;
    int HeaderHeight = 0;
    std::array<GridFile, 3> Files;  // terrain, event, mover
    bool Loaded = false;            // the game's loader returned true
    std::string LoadFailure;        // its "<file>: <reason>" when it did not
    StageMap Map;                   // as the game would hold it after loading
    float StartX = -1.0f;           // player position after loading (-1, -1: no start)
    float StartY = -1.0f;
    std::vector<std::int32_t> RawTerrain;  // terrain cells before the loader zeroes odd kinds
};

// Findings gathered while checking; printed one per line.
class Report {
public:
    // Records one problem with a map file (file may be empty for the map as a whole).
    void Problem(const MapUnderCheck& map, const std::string& file, const std::string& message);
    // Like Problem, but after `Limit` findings of one kind in one file the
    // rest are only counted, so a broken file cannot flood the output.
    void Repeated(const MapUnderCheck& map, const std::string& file, const std::string& kind,
                  const std::string& message);
    // Adds the "... and N more" lines for cut-off findings.
    void Finish();

    const std::vector<std::string>& Lines() const { return Output; }
    int Problems() const { return Count; }

    static constexpr int Limit = 12;

private:
    std::vector<std::string> Output;
    int Count = 0;
    std::map<std::string, int> Seen;  // findings per "file|kind"
};

using MapCheck = std::function<void(const MapUnderCheck&, Report&)>;
using StageCheck = std::function<void(const std::vector<MapUnderCheck>&, Report&)>;

struct CheckList {
    std::vector<MapCheck> PerMap;
    std::vector<StageCheck> AcrossMaps;
};

// Loads and inspects one map directory. Never fails: problems end up in the record.
MapUnderCheck InspectMap(const std::string& directory);
// The checks of files, sizes and codes: what any map directory must satisfy.
CheckList FormatChecks();
// FormatChecks plus whatever AddContentChecks adds: what `check` runs.
CheckList AllChecks();
// Content checks kept in ContentChecks.cpp (start cell footing, shared
// backgrounds, boss arena).
void AddContentChecks(CheckList& checks);
// Checks that read the map's painted background (PaintingChecks.cpp): falls
// out of the map painted as voids, exits and hazards painted as such.
void AddPaintingChecks(CheckList& checks);
// The map's grids in the form the map generator's layout rules read.
maps::MapGrids GridsOf(const MapUnderCheck& m);
// Inspects and checks the given directories; the report holds the findings.
Report CheckMaps(const std::vector<std::string>& directories, const CheckList& checks = AllChecks());
// Checks maps already inspected.
Report CheckInspected(const std::vector<MapUnderCheck>& maps, const CheckList& checks = AllChecks());

// Meanings of the codes a map may hold; empty when a code means nothing.
std::string MoverName(std::int32_t code);
std::string EventName(std::int32_t code);

}  // namespace stagetool
