// The seven shipped maps: they pass the stage check, the game's loader reads
// them, their exits lead from the first map to every other, the committed
// files are what the sources make, and the journey uses every terrain kind
// and introduces the enemies in order.
#include "Checks.h"
#include "Layout.h"
#include "MapFiles.h"
#include "MapSource.h"
#include "stage/EnemyKinds.h"
#include "stage/StageMap.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Works on the map directories under the content root, numbered 1 to 7. MapDir names one, and Load
// runs it through the game's loader and copies the result into the grid form that the map tools
// take. The exit and enemy tests read those copies, while the source test skips the loader and
// compares raw file text with freshly built grids. The tests share no state, so they can run in
// any order.
std::string MapDir(int number) { return maps::MapDirectoryOf(VASKOREL_CONTENT, number); }

// Binary mode keeps line endings as they are on disk, so the comparison is byte for byte. A file
// that can't be opened reads as empty text and then differs from any non-empty grid.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Loaded {
    StageMap Map;
    maps::MapGrids Grids;
    // Below zero marks a start that was never set; the exit test relies on this to notice a map
    // without one.
    float StartX = -1, StartY = -1;
};

Loaded Load(int number) {
    Loaded l;
    std::string failure;
    // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value.
    // After a failed load the caller still gets a Loaded.
    EXPECT_TRUE(LoadStageMapFrom(l.StartX, l.StartY, l.Map, MapDir(number), &failure)) << failure;
    l.Grids.Number = number;
    l.Grids.Width = l.Map.Width;
    l.Grids.Height = l.Map.Height;
    l.Grids.Terrain = l.Map.TerrainGrid;
    l.Grids.Event = l.Map.EventGrid;
    l.Grids.Mover = l.Map.MoverGrid;
    return l;
}

TEST(ShippedMapsTest, PassTheStageCheck) {
    std::vector<std::string> dirs;
    for (int n = 1; n <= 7; ++n) dirs.push_back(MapDir(n));
    const stagetool::Report report = stagetool::CheckMaps(dirs);
    std::string lines;
    for (const auto& line : report.Lines()) lines += line + "\n";
    EXPECT_EQ(report.Problems(), 0) << lines;
}

TEST(ShippedMapsTest, ExitsLeadFromTheFirstMapToEveryMap) {
    std::set<int> seen{1};
    std::deque<int> queue{1};
    while (!queue.empty()) {
        const int number = queue.front();
        queue.pop_front();
        const Loaded l = Load(number);
        ASSERT_GE(l.StartX, 0.0f) << "map " << number << " places the player nowhere";
        const auto reached = maps::ReachableCells(l.Grids, TileIndex(l.StartX), TileIndex(l.StartY));
        for (std::size_t i = 0; i < reached.size(); ++i) {
            const int event = l.Grids.Event[i];
            // Events 16 to 22 are exits to maps 1 to 7, so 18 leads to map 3. Only reachable exits
            // count, and insert reports true once per map, which ends the search even when exits
            // lead back.
            if (reached[i] && event >= 16 && event <= 22 && seen.insert(event - 15).second) queue.push_back(event - 15);
        }
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(ShippedMapsTest, AreWhatTheirSourcesMake) {
    int made = 0;
    for (const auto& entry : fs::directory_iterator(VASKOREL_MAP_SOURCES)) {
        if (entry.path().extension() != ".txt") continue;
        std::string error;
        const auto source = maps::ParseMapSource(ReadText(entry.path()), entry.path().filename().string(), &error);
        ASSERT_TRUE(source) << error;
        for (const int n : source->Maps) {
            const maps::MapGrids g = maps::BuildMap(*source, n);
            const fs::path dir = MapDir(n);
            EXPECT_EQ(ReadText(dir / "Terrain.csv"), maps::GridCsv(g.Terrain, g.Width, g.Height))
                << dir << ": regenerate the maps";
            EXPECT_EQ(ReadText(dir / "Event.csv"), maps::GridCsv(g.Event, g.Width, g.Height)) << dir;
            EXPECT_EQ(ReadText(dir / "Mover.csv"), maps::GridCsv(g.Mover, g.Width, g.Height)) << dir;
            ++made;
        }
    }
    // Without this count, an empty source directory would pass with nothing compared.
    EXPECT_EQ(made, 7);
}

TEST(ShippedMapsTest, UseEverySolidKindAndMeetTheEnemiesInTurn) {
    std::set<int> kinds;
    std::map<int, int> firstMap;  // mover code -> first map number holding it
    for (int n = 1; n <= 7; ++n) {
        const Loaded l = Load(n);
        kinds.insert(l.Grids.Terrain.begin(), l.Grids.Terrain.end());
        // emplace leaves an existing entry alone, so with maps visited in rising order the lowest
        // number stays.
        for (const int code : l.Grids.Mover) firstMap.emplace(code, n);
    }
    for (int kind = 2; kind <= 16; ++kind)
        EXPECT_TRUE(kinds.count(kind)) << "terrain kind " << kind << " is never used";
    // The map each kind is first met in; a kind without an entry fails.
    const std::map<int, int> firstMeeting = {{enemies::CrowKind, 1},        {enemies::SpiderKind, 1},
                                             {enemies::BoarKind, 2},        {enemies::WolfKind, 3},
                                             {enemies::WeakSamuraiKind, 4}, {enemies::WeakNinjaKind, 5}};
    for (int index = 0; index < enemies::KindCount; ++index) {
        const EnemyKind& kind = enemies::Kinds[index];
        const auto expected = firstMeeting.find(index);
        ASSERT_NE(expected, firstMeeting.end()) << kind.Name << " has no first map here";
        // Stops before the lookup below, where operator[] would add a missing code as map 0.
        // firstMap is keyed by the kind's Code, firstMeeting by its index in the table.
        ASSERT_TRUE(firstMap.count(kind.Code)) << kind.Name << " never appears";
        EXPECT_EQ(firstMap[kind.Code], expected->second)
            << kind.Name << " first appears in map " << firstMap[kind.Code];
    }
}

}  // namespace
