/*
 * Checks how a stage map is loaded from its header and its terrain, event and mover files, and how
 * its grids are read and changed afterwards. Most tests build a map directory with MapFiles, load
 * it into a StageMap and compare size, cells and start position. LoadStageMap takes a content root
 * and picks the directory by MapIndex, while ReadStageMapFrom takes the map directory itself and
 * accepts some maps the first refuses. The last two tests need no files and cover TileIndex and
 * the bounds of grid access.
 */
#include "stage/StageMap.h"

#include "stage/CellCodes.h"
#include "MapFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using stagetest::Filled;
using stagetest::MapFiles;

TEST(StageMapTest, LoadsTheWorkedExample) {
    MapFiles files;
    files.Header("[header]\nwidth=4\nheight=3\n");
    // The mover file ends its lines with CR LF and the others with a plain line feed, so both
    // endings are read in one load.
    files.AllGrids("0,0,0,0\n0,0,8,2\n2,2,2,2\n", Filled(4, 3, "0"), "0,0,0,0\r\n3,0,0,0\r\n0,0,0,0\r\n");
    StageMap map;
    float x = -1;
    float y = -1;
    ASSERT_TRUE(LoadStageMap(x, y, map, files.Root()));
    EXPECT_TRUE(map.HasGrids());
    EXPECT_EQ(map.Width, 4);
    EXPECT_EQ(map.Height, 3);
    // The position is the centre of the start cell, with tiles 96 wide. Column 0 gives 0 * 96 + 48
    // = 48 and row 1 gives 1 * 96 + 48 = 144.
    EXPECT_EQ(x, 48.0f);
    EXPECT_EQ(y, 144.0f);
    // The column comes before the row in GridValue, the reverse of the (row, column) order used
    // for CsvTable.
    EXPECT_EQ(GridValue(map, map.TerrainGrid, 2, 1), 8);
    EXPECT_EQ(GridValue(map, map.TerrainGrid, 3, 1), 2);
    for (int column = 0; column < 4; ++column) EXPECT_EQ(GridValue(map, map.TerrainGrid, column, 2), 2);
    EXPECT_EQ(GridValue(map, map.TerrainGrid, 1, 1), 0);
    EXPECT_EQ(GridValue(map, map.MoverGrid, 0, 1), cells::Start);  // the start cell keeps its code
}

TEST(StageMapTest, TerrainOutsideTheKindsBecomesZeroWhileCodesStayAsWritten) {
    MapFiles files;
    files.Size(8, 1);
    // The eighth column holds the start code 3, without which the load would fail; the loop below
    // therefore checks only the first seven. Terrain keeps 0 to 16, so -1, 17 and 99 become 0.
    files.AllGrids("-1,0,1,7,16,17,99,0\n", "-5,2,16,22,64,0,1000,0\n", "-1,64,65,66,80,84,-9,3\n");
    StageMap map;
    float x = 0;
    float y = 0;
    ASSERT_TRUE(LoadStageMap(x, y, map, files.Root()));
    const int terrain[] = {0, 0, 1, 7, 16, 0, 0};
    const int event[] = {-5, 2, 16, 22, 64, 0, 1000};
    const int mover[] = {-1, 64, 65, 66, 80, 84, -9};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(GridValue(map, map.TerrainGrid, column, 0), terrain[column]) << column;
        EXPECT_EQ(GridValue(map, map.EventGrid, column, 0), event[column]) << column;
        EXPECT_EQ(GridValue(map, map.MoverGrid, column, 0), mover[column]) << column;
    }
}

TEST(StageMapTest, StartCellRules) {
    struct StartCase {
        const char* Name;
        std::vector<std::pair<int, int>> Starts;  // (row, column)
        float X;
        float Y;
        bool Loads;
    };
    // The position is the cell's centre: row 2, column 5 gives x = 5 * 96 + 48 = 528 and y = 2 *
    // 96 + 48 = 240. With two starts the later row decides, here row 4, column 0.
    const StartCase cases[] = {
        {"one start", {{2, 5}}, 528, 240, true},
        {"the last start wins", {{1, 9}, {4, 0}}, 48, 432, true},
        {"no start fails and keeps the position", {}, 1234.5f, -7, false},
    };
    for (const StartCase& c : cases) {
        MapFiles files;
        files.Size(10, 5);
        // Each cell is one digit and one comma, so column c sits at character 2 * c. Cells of two
        // digits would break that sum.
        std::vector<std::string> rows(5, "0,0,0,0,0,0,0,0,0,0");
        for (auto [row, column] : c.Starts)
            rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column) * 2] = '3';
        std::string mover;
        for (const std::string& row : rows) mover += row + "\n";
        files.AllGrids(Filled(10, 5, "0"), Filled(10, 5, "0"), mover);
        StageMap map;
        // Neither value can come from a start cell, so a failed load that touched the position
        // would be noticed.
        float x = 1234.5f;
        float y = -7;
        std::string failure;
        ASSERT_EQ(LoadStageMap(x, y, map, files.Root(), &failure), c.Loads) << c.Name;
        if (!c.Loads) {
            EXPECT_EQ(failure, files.Path() + "/Mover.csv: no start cell (mover code 3)");
        }
        EXPECT_EQ(x, c.X) << c.Name;
        EXPECT_EQ(y, c.Y) << c.Name;
    }
}

TEST(StageMapTest, HeaderLargerThanTheFilesReadsZeroBeyondThem) {
    MapFiles files;
    // The files are 30 x 25, so the header is ten columns wider but five rows shorter than they
    // are. The header decides the size: missing columns read 0 and surplus rows are ignored.
    files.Size(40, 20);
    // The first mover cell "65," is three characters long; cutting it off and putting "3," in
    // front makes the top left cell the start.
    files.AllGrids(Filled(30, 25, "2"), Filled(30, 25, "64"), "3," + Filled(30, 25, "65").substr(3));
    StageMap map;
    float x = 0;
    float y = 0;
    ASSERT_TRUE(LoadStageMap(x, y, map, files.Root()));
    EXPECT_EQ(map.Width, 40);
    EXPECT_EQ(map.Height, 20);
    for (const Grid* grid : {&map.TerrainGrid, &map.EventGrid, &map.MoverGrid}) {
        // The last cell that both the header and the files cover must still hold its code, so the
        // zeros beyond it are not just an empty grid.
        EXPECT_NE(GridValue(map, *grid, 29, 19), 0);
        for (int row = 0; row < 20; ++row)
            for (int column = 30; column < 40; ++column)
                ASSERT_EQ(GridValue(map, *grid, column, row), 0) << column << "," << row;
    }
}

TEST(StageMapTest, MapsThatWouldLoadAsNothingFailAndSayWhy) {
    struct MendCase {
        const char* Name;
        const char* Header;  // nullptr: no info.ini at all; "/": a directory in its place
        const char* Terrain;
        const char* Mover;
        const char* Failure;  // after "<map directory>/"
    };
    const MendCase cases[] = {
        {"no header", nullptr, "2\n", "3\n", "info.ini: no such file"},
        {"header is a directory", "/", "2\n", "3\n", "info.ini: a directory, not a file"},
        {"empty header", "", "2\n", "3\n", "info.ini: the header gives no positive width and height (map size 0 x 0)"},
        {"garbage header", "\x89PNG\x01\x02", "2\n", "3\n",
         "info.ini: the header gives no positive width and height (map size 0 x 0)"},
        {"zero width", "[header]\nwidth=0\nheight=1\n", "2\n", "3\n",
         "info.ini: the header gives no positive width and height (map size 0 x 1)"},
        {"no start cell", "[header]\nwidth=1\nheight=1\n", "2\n", "0\n", "Mover.csv: no start cell (mover code 3)"},
        {"empty terrain", "[header]\nwidth=1\nheight=1\n", "", "3\n", "Terrain.csv: empty file"},
        {"empty mover", "[header]\nwidth=1\nheight=1\n", "2\n", "", "Mover.csv: empty file"},
    };
    for (const MendCase& c : cases) {
        MapFiles files;
        // A directory named info.ini exists but cannot be read as a file, and it must get a
        // message of its own.
        if (c.Header != nullptr && std::string(c.Header) == "/")
            std::filesystem::create_directories(files.Path() + "/info.ini");
        else if (c.Header != nullptr)
            files.Header(c.Header);
        files.AllGrids(c.Terrain, "0\n", c.Mover);
        StageMap map;
        float x = 5;
        float y = 6;
        std::string failure;
        EXPECT_FALSE(LoadStageMap(x, y, map, files.Root(), &failure)) << c.Name;
        EXPECT_EQ(failure, files.Path() + "/" + c.Failure) << c.Name;
        // The stage tool still reads what is there, to report it its own way.
        if (c.Header == nullptr) {
            // Takes the map directory, not the root, and succeeds without a header where
            // LoadStageMap fails.
            EXPECT_TRUE(ReadStageMapFrom(x, y, map, files.Path())) << c.Name;
        }
    }
}

TEST(StageMapTest, MissingGridFileFailsAndNamesIt) {
    for (const char* missing : {"Terrain.csv", "Event.csv", "Mover.csv"}) {
        MapFiles files;
        files.Size(2, 1);
        // The files written hold no start code either, yet the failure must name the missing file
        // and not the missing start cell.
        for (const char* file : {"Terrain.csv", "Event.csv", "Mover.csv"})
            if (std::string(file) != missing) files.Grid(file, "2,2\n");
        StageMap map;
        float x = 0;
        float y = 0;
        std::string failure;
        EXPECT_FALSE(LoadStageMap(x, y, map, files.Root(), &failure)) << missing;
        // Searching backwards from position 0 can match only at the very front, so this tests that
        // the text starts with the file's path. The wording after it is left open.
        EXPECT_EQ(failure.rfind(files.Path() + "/" + missing + ": ", 0), 0u) << failure;
    }
}

TEST(StageMapTest, AbsurdHeadersFailCleanly) {
    struct HeaderCase {
        int Width;
        int Height;
        bool Loads;
    };
    // A side may be at most 4096, and the area is bounded as well: 4096 x 244 = 999424 and 1000 x
    // 1000 pass, while 1001 x 1000 does not. INT_MAX x INT_MAX would overflow an int product, so
    // it must be refused without relying on one.
    const HeaderCase cases[] = {
        {-1, 5, false},     {5, -1, false},      {INT_MIN, INT_MIN, false}, {4097, 1, false},
        {1, 4097, false},   {1001, 1000, false}, {INT_MAX, INT_MAX, false}, {4096, 244, true},
        {1000, 1000, true}, {0, 3, true},
    };
    for (const HeaderCase& c : cases) {
        MapFiles files;
        files.Size(c.Width, c.Height);
        files.AllGrids("2\n", "0\n", "3\n");
        StageMap map;
        float x = 0;
        float y = 0;
        std::string failure;
        // The bounds hold for the plain reading the stage tool does too (the
        // game's loader also refuses the short files and the 0 x 3 map).
        EXPECT_EQ(ReadStageMapFrom(x, y, map, files.Path(), &failure), c.Loads) << c.Width << " x " << c.Height;
        if (!c.Loads) {
            EXPECT_NE(failure.find("info.ini: "), std::string::npos) << failure;
            // After a refused header the map must still be readable, and reads 0.
            EXPECT_EQ(GridValue(map, map.TerrainGrid, 0, 0), 0);
        }
    }
}

TEST(StageMapTest, ReloadReplacesLeftoverGridsAndFollowsMapIndex) {
    MapFiles first(0);
    first.Size(1, 1);
    first.AllGrids("2\n", "0\n", "3\n");
    MapFiles second(2);
    second.Size(3, 1);
    second.AllGrids("0,0,5\n", "0,0,0\n", "0,3,0\n");
    // Gives one root both maps, 01 and 03. The copy merges directories but throws on a file that
    // already exists, so the two map indices must differ.
    std::filesystem::copy(second.Root() + "/stage", first.Root() + "/stage", std::filesystem::copy_options::recursive);
    StageMap map;
    float x = 0;
    float y = 0;
    ASSERT_TRUE(LoadStageMap(x, y, map, first.Root()));
    // The same StageMap is loaded again without releasing its grids, and the new width and cells
    // must replace the old ones.
    map.MapIndex = 2;
    ASSERT_TRUE(LoadStageMap(x, y, map, first.Root()));
    EXPECT_EQ(map.Width, 3);
    EXPECT_EQ(GridValue(map, map.TerrainGrid, 2, 0), 5);
    EXPECT_EQ(x, 144.0f);
    EXPECT_EQ(MapDirectory("/r", 0, 2), "/r/stage/01/map/03");
    // The directory number is the index plus one, which for INT_MAX no longer fits an int, so the
    // sum needs a wider type. Small numbers are padded to two digits.
    EXPECT_EQ(MapDirectory("/r", 0, INT_MAX), "/r/stage/01/map/2147483648");
}

// Both steps round towards zero: -95.99 becomes -95 and then 0, while -192.5 becomes -192 and then
// -2. So tile 0 spans both sides of the origin, and only -96 and below give a negative index.
// Values beyond int are held at its limits before the division, and NaN counts as the lowest.
TEST(StageMapTest, TileIndexTruncatesThenDivides) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct IndexCase {
        float Coordinate;
        int Index;
    };
    const IndexCase cases[] = {
        {-50.0f, 0},          {-95.99f, 0},        {-96.0f, -1},
        {95.999f, 0},         {96.0f, 1},          {0.0f, 0},
        {191.99f, 1},         {-192.5f, -2},       {2147483520.0f, 22369620},
        {3e9f, INT_MAX / 96}, {inf, INT_MAX / 96}, {-3e9f, INT_MIN / 96},
        {-inf, INT_MIN / 96}, {nan, INT_MIN / 96},
    };
    for (const IndexCase& c : cases) EXPECT_EQ(TileIndex(c.Coordinate), c.Index) << c.Coordinate;

    // Whatever the coordinate, the index reads as outside any map.
    StageMap map;
    // Uses the widest map allowed and fills it with 2, so a 0 can only come from the bounds check.
    // Adding 2 to the row cannot overflow, as the division by 96 keeps the index far from the
    // limits of int.
    AllocateGrids(map, MaxMapSide, 1);
    map.TerrainGrid.assign(map.TerrainGrid.size(), 2);
    for (float far : {nan, inf, -inf, 1e30f, -1e30f})
        EXPECT_EQ(GridValue(map, map.TerrainGrid, TileIndex(far), TileIndex(far) + 2), 0) << far;
}

TEST(StageMapTest, GridAccessStaysInsideTheMap) {
    StageMap map;
    AllocateGrids(map, 3, 2);
    EXPECT_TRUE(SetGridValue(map, map.EventGrid, 2, 1, 64));
    EXPECT_EQ(GridValue(map, map.EventGrid, 2, 1), 64);
    for (auto [column, row] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {INT_MAX, INT_MAX}}) {
        EXPECT_EQ(GridValue(map, map.EventGrid, column, row), 0) << column << "," << row;
        EXPECT_FALSE(SetGridValue(map, map.EventGrid, column, row, 1)) << column << "," << row;
    }
    // A map whose size says more than its grids hold reads 0 past them.
    map.Width = 10;
    // The grids still hold 3 x 2 = 6 cells, so checking against Width and Height alone would let
    // this access run past the storage.
    EXPECT_EQ(GridValue(map, map.EventGrid, 9, 1), 0);
    EXPECT_FALSE(SetGridValue(map, map.EventGrid, 9, 1, 5));
    ReleaseGrids(map);
    EXPECT_FALSE(map.HasGrids());
    EXPECT_EQ(GridValue(map, map.EventGrid, 0, 0), 0);
    ReleaseGrids(map);  // twice is harmless
    // A negative side must become 0 before it is used as a size, as it would turn into a huge
    // unsigned count.
    AllocateGrids(map, -4, 2);
    EXPECT_EQ(map.Width, 0);
    EXPECT_TRUE(map.MoverGrid.empty());
}

}  // namespace
