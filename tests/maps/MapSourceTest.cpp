/*
 * Feeds short map texts to the source parser and checks the grids, legend values and messages that
 * come out. Good texts go through ParseMapSource and then BuildMap, which turns each character
 * into terrain, event and mover values for one map number. Broken texts must give no source and an
 * error that names the trouble. The last test pins the text form of a grid and the directory of a
 * map.
 */
#include "MapFiles.h"
#include "MapSource.h"
#include "stage/MapLegend.h"

#include <gtest/gtest.h>

namespace {

using maps::ParseMapSource;

// Each grid row must bring its own line feed, or the closing "end" would run into the last row.
std::string Source(const std::string& header, const std::string& grid) { return header + "grid\n" + grid + "end\n"; }

TEST(MapSourceTest, ReadsHeaderGridAndLegend) {
    std::string error;
    const auto source = ParseMapSource(Source("; a comment\nmap 3\nstyle cave\n", "#S.c\n/_~2\n"), "t.txt", &error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->Maps, std::vector<int>{3});
    EXPECT_EQ(source->Style, "cave");
    ASSERT_EQ(source->Width(), 4);
    ASSERT_EQ(source->Height(), 2);
    // Grids run row by row, so index 7 is column 3 of row 1: the '2' there is event 15 + 2 = 17
    // and leaves terrain and mover at 0.
    const maps::MapGrids g = maps::BuildMap(*source, 3);
    EXPECT_EQ(g.Terrain, (std::vector<std::int32_t>{2, 0, 0, 0, 8, 4, 0, 0}));
    EXPECT_EQ(g.Event, (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 64, 17}));
    EXPECT_EQ(g.Mover, (std::vector<std::int32_t>{0, 3, 0, 64, 0, 0, 0, 0}));
}

TEST(MapSourceTest, LegendCoversEveryKindMoverAndEvent) {
    // The order matters: a character's index plus 2 is its terrain kind, from '#' = 2 to '(' = 16.
    // The escaped backslash is a single character, index 5, kind 7.
    const std::string solids = "#=_[]\\/FRfr}{)(";
    for (std::size_t i = 0; i < solids.size(); ++i)
        EXPECT_EQ(legend::MeaningOf(solids[i])->Terrain, static_cast<int>(i) + 2) << solids[i];
    EXPECT_EQ(legend::MeaningOf('+')->Terrain, 1);
    const std::pair<char, int> movers[] = {{'S', 3}, {'c', 64}, {'s', 65}, {'k', 66}, {'b', 80}, {'w', 82}, {'n', 84}};
    for (const auto& [c, code] : movers) EXPECT_EQ(legend::MeaningOf(c)->Mover, code) << c;
    const std::pair<char, int> events[] = {{'^', 64}, {'~', 64}, {'*', 64}, {'T', 2}, {'1', 16}, {'7', 22}};
    for (const auto& [c, code] : events) EXPECT_EQ(legend::MeaningOf(c)->Event, code) << c;
    // Exits run from '1' to '7', like the map numbers, so '8' has no meaning.
    EXPECT_FALSE(legend::MeaningOf('8'));
    EXPECT_FALSE(legend::MeaningOf('?'));
}

TEST(MapSourceTest, RefusesBrokenSourcesNamingTheLine) {
    const struct {
        std::string Text;
        std::string Expected;
    } cases[] = {
        {Source("map 1\nstyle forest\n", "##\n#\n"), "t.txt:5: row is 1 cells long"},
        {Source("map 1\nstyle forest\n", "#?\n"), "t.txt:4: unknown cell '?'"},
        {"map 1\nstyle forest\ngrid\n##\n", "has no end"},
        {Source("map 8\nstyle forest\n", "##\n"), "t.txt:1: map numbers run from 1 to 7"},
        {Source("style forest\n", "##\n"), "no map number"},
        {Source("map 1\n", "##\n"), "no style"},
        {Source("maps 5 6\nstyle castle\nchamber 5 0 0 1 1\n", "##\n"), "map 6 has no chamber"},
        {Source("map 1\nstyle forest\nsize 3\n", "##\n"), "t.txt:3: unknown header line"},
        {Source("map 1\nstyle forest\n", ""), "the grid is empty"},
        {Source("map 1\nstyle forest\nsign wave 0 0\n", "..\n..\n..\n..\n"), "t.txt:3: unknown sign 'wave'"},
        {Source("map 1\nstyle forest\nsign jump 0\n", "..\n..\n..\n..\n"), "t.txt:3: sign needs a gesture and a cell"},
        // A board must stand in open air, wholly inside the map.
        {Source("map 1\nstyle forest\nsign jump 0 0\n", "..\n..\n.#\n..\n"), "the jump sign at column 0, row 0 covers"},
        {Source("map 1\nstyle forest\nsign jump 0 0\n", "..\n..\n..\n^.\n"), "covers a cell that is not open air"},
        {Source("map 1\nstyle forest\nsign jump 0 1\n", "..\n..\n..\n..\n"), "covers a cell that is not open air"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseMapSource(c.Text, "t.txt", &error)) << c.Text;
        EXPECT_NE(error.find(c.Expected), std::string::npos) << error;
    }
}

TEST(MapSourceTest, ChambersTakeOnlyTheirOwnMoversAndEvents) {
    std::string error;
    // A chamber line names its map, then its first and last cell as column and row, both included.
    // Map 5 keeps columns 0-1 (start, and '6' as event 21) and map 6 columns 2-3 (start, and '7'
    // as event 22).
    const auto source = ParseMapSource(
        Source("maps 5 6\nstyle castle\nchamber 5 0 0 1 0\nchamber 6 2 0 3 0\n", "S6S7\n####\n"), "t.txt", &error);
    ASSERT_TRUE(source) << error;
    const maps::MapGrids five = maps::BuildMap(*source, 5), six = maps::BuildMap(*source, 6);
    EXPECT_EQ(five.Terrain, six.Terrain);
    EXPECT_EQ(five.Mover, (std::vector<std::int32_t>{3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(five.Event, (std::vector<std::int32_t>{0, 21, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(six.Mover, (std::vector<std::int32_t>{0, 0, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(six.Event, (std::vector<std::int32_t>{0, 0, 0, 22, 0, 0, 0, 0}));
}

TEST(MapFilesTest, GridsAreLinesOfCommaSeparatedValuesEachEndingInALineFeed) {
    // The last row ends in a line feed too, and no row ends in a comma.
    EXPECT_EQ(maps::GridCsv({0, 0, 0, 0, 0, 0, 8, 2, 2, 2, 2, 2}, 4, 3), "0,0,0,0\n0,0,8,2\n2,2,2,2\n");
    EXPECT_EQ(maps::MapDirectoryOf("/c", 7), "/c/stage/01/map/07");
}

}  // namespace
