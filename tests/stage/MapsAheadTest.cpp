// Maps read ahead on a worker load exactly as the files read at entry would:
// the same grids, start, failure text and lines on stderr, said at entry.
#include "stage/MapsAhead.h"

#include "stage/CellCodes.h"
#include "MapFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using stagetest::Filled;

// Map 1 of a root whose map 0 has one exit, to map 1.
struct TwoMaps {
    testsupport::TempTree Root{"ahead"};
    // An empty string leaves that file of map 1 unwritten, which is how a case asks for a missing
    // file. Map index 0 lives in directory 01 and index 1 in 02.
    void Write(const std::string& header, const std::string& terrain, const std::string& event,
               const std::string& mover) const {
        Root.Write("stage/01/map/01/info.ini", "[header]\nwidth=2\nheight=1\n");
        Root.Write("stage/01/map/01/Terrain.csv", "0,0\n");
        // Event code 17 in column 1 is map 0's exit to map 1.
        Root.Write("stage/01/map/01/Event.csv", "0,17\n");
        Root.Write("stage/01/map/01/Mover.csv", "3,0\n");
        const std::string dir = "stage/01/map/02/";
        if (!header.empty()) Root.Write(dir + "info.ini", header);
        if (!terrain.empty()) Root.Write(dir + "Terrain.csv", terrain);
        if (!event.empty()) Root.Write(dir + "Event.csv", event);
        if (!mover.empty()) Root.Write(dir + "Mover.csv", mover);
    }
};

struct Outcome {
    bool Loaded = false;
    // Starts at a value no start cell gives, so a failed load that moves the position in only one
    // of the two ways of loading shows up as a difference.
    float X = -7, Y = -7;
    StageMap Map;
    std::string Failure;  // as Said
    std::string Said;     // stderr, with the root's path taken out
};

// The two roots have different paths, so messages naming a file could not be compared otherwise.
// The search starts over after each replacement, so root must not be empty or be part of "<root>".
std::string WithoutRoot(std::string text, const std::string& root) {
    for (size_t at = text.find(root); at != std::string::npos; at = text.find(root))
        text.replace(at, root.size(), "<root>");
    return text;
}

// Loads map 1 straight from its files, as the reference result. Capture wraps only the load
// itself, so Said holds just what that call wrote to stderr.
Outcome LoadInPlace(const TwoMaps& maps) {
    Outcome out;
    out.Map.MapIndex = 1;
    testing::internal::CaptureStderr();
    out.Loaded = LoadStageMap(out.X, out.Y, out.Map, maps.Root.Path(), &out.Failure);
    out.Said = WithoutRoot(testing::internal::GetCapturedStderr(), maps.Root.Path());
    out.Failure = WithoutRoot(out.Failure, maps.Root.Path());
    return out;
}

// Differs from LoadInPlace only in the call that loads. Keep the two in step, or ExpectSame would
// compare unlike things.
Outcome LoadAhead(MapsAhead& ahead, const TwoMaps& maps) {
    Outcome out;
    out.Map.MapIndex = 1;
    testing::internal::CaptureStderr();
    out.Loaded = ahead.Load(out.X, out.Y, out.Map, maps.Root.Path(), &out.Failure);
    out.Said = WithoutRoot(testing::internal::GetCapturedStderr(), maps.Root.Path());
    out.Failure = WithoutRoot(out.Failure, maps.Root.Path());
    return out;
}

// Compares success, position, messages, size and the whole of all three grids, so failed loads
// must also leave the same state behind.
void ExpectSame(const Outcome& ahead, const Outcome& inPlace, const std::string& what) {
    EXPECT_EQ(ahead.Loaded, inPlace.Loaded) << what;
    EXPECT_EQ(ahead.X, inPlace.X) << what;
    EXPECT_EQ(ahead.Y, inPlace.Y) << what;
    EXPECT_EQ(ahead.Failure, inPlace.Failure) << what;
    EXPECT_EQ(ahead.Said, inPlace.Said) << what;
    EXPECT_EQ(ahead.Map.Width, inPlace.Map.Width) << what;
    EXPECT_EQ(ahead.Map.Height, inPlace.Map.Height) << what;
    EXPECT_EQ(ahead.Map.HasGrids(), inPlace.Map.HasGrids()) << what;
    EXPECT_EQ(ahead.Map.TerrainGrid, inPlace.Map.TerrainGrid) << what;
    EXPECT_EQ(ahead.Map.EventGrid, inPlace.Map.EventGrid) << what;
    EXPECT_EQ(ahead.Map.MoverGrid, inPlace.Map.MoverGrid) << what;
}

TEST(MapsAheadTest, AMapReadAheadLoadsAsTheFilesReadAtEntry) {
    const std::string header = "[header]\nwidth=3\nheight=2\n";
    struct Case {
        const char* What;
        std::string Header, Terrain, Event, Mover;
    };
    // No expected results are listed, since the in-place load of the same files supplies them. The
    // cut grid has a header of 4 rows but only 2 rows of terrain.
    const Case cases[] = {
        {"a whole map", header, "0,0,0\n2,2,2\n", Filled(3, 2, "0"), "0,3,0\n0,0,0\n"},
        {"cells outside the format and an exit to no map", header, "0,99,0\n2,2,2\n", "0,0,0\n0,22,0\n",
         "0,3,0\n0,0,0\n"},
        {"no start cell", header, "0,0,0\n2,2,2\n", Filled(3, 2, "0"), Filled(3, 2, "0")},
        {"a grid file missing", header, "0,0,0\n2,2,2\n", "", "0,3,0\n0,0,0\n"},
        {"a cut grid", "[header]\nwidth=3\nheight=4\n", "0,0,0\n2,2,2\n", Filled(3, 4, "0"), "0,3,0\n"},
        {"no header", "", "0,0,0\n", "0,0,0\n", "3,0,0\n"},
    };
    for (const Case& c : cases) {
        // Two roots with the same files: each file is named once a process.
        TwoMaps first, second;
        first.Write(c.Header, c.Terrain, c.Event, c.Mover);
        second.Write(c.Header, c.Terrain, c.Event, c.Mover);
        const Outcome inPlace = LoadInPlace(first);

        StageMap map0;
        float x = 0, y = 0;
        // Map 0 has to be loaded first, because ReadExits takes the maps to read from its grids.
        ASSERT_TRUE(LoadStageMap(x, y, map0, second.Root.Path()));
        MapsAhead ahead;
        testing::internal::CaptureStderr();
        ahead.ReadExits(map0, second.Root.Path());
        MapsAhead::Start start;
        // The returned start is not examined; the call matters here for having written nothing to
        // stderr.
        ahead.StartOf(0, 1, true, start);
        // Read, but nothing said before the map is entered.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.What;
        // The counter is shared by the whole process, so only its change tells anything. No change
        // means that the load was served from what was read ahead, even for maps that fail.
        const int inPlaceBefore = MapsAhead::ReadInPlace();
        ExpectSame(LoadAhead(ahead, second), inPlace, c.What);
        EXPECT_EQ(MapsAhead::ReadInPlace(), inPlaceBefore) << c.What;
    }
}

TEST(MapsAheadTest, EnteringAgainStartsFromTheGridsAsRead) {
    TwoMaps maps;
    // Puts the start cell in column 1 and a crow in column 2 of the top row.
    maps.Write("[header]\nwidth=3\nheight=2\n", "0,0,0\n2,2,2\n", Filled(3, 2, "0"),
               "0,3," + std::to_string(cells::Crow) + "\n0,0,0\n");
    StageMap map0;
    float x = 0, y = 0;
    ASSERT_TRUE(LoadStageMap(x, y, map0, maps.Root.Path()));
    MapsAhead ahead;
    ahead.ReadExits(map0, maps.Root.Path());
    EXPECT_EQ(ahead.MapIndices(), std::vector<int>{1});
    Outcome once = LoadAhead(ahead, maps);
    ASSERT_TRUE(once.Loaded);
    // Changes only the map handed out by the first load. If that map shared its grids with the
    // store, the second load would find the cell consumed instead of the crow.
    SetGridValue(once.Map, once.Map.MoverGrid, 2, 0, cells::Consumed);  // the spawner used the cell
    const Outcome again = LoadAhead(ahead, maps);
    EXPECT_EQ(GridValue(again.Map, again.Map.MoverGrid, 2, 0), cells::Crow);
    // A map no exit leads to is read at entry, as before.
    const int inPlaceBefore = MapsAhead::ReadInPlace();
    // Map 0 is not among the indices read ahead, so Load goes to the files and the counter rises
    // by exactly one. The null shows that the failure text is optional.
    StageMap other;
    other.MapIndex = 0;
    EXPECT_TRUE(ahead.Load(x, y, other, maps.Root.Path(), nullptr));
    EXPECT_EQ(MapsAhead::ReadInPlace(), inPlaceBefore + 1);
}

}  // namespace
