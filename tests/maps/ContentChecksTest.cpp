// The content checks of `vaskorel-stage check` on small maps made to fail
// them: a start the ninja cannot stand at, a map with no way on, a boss arena
// without walls or with a way out, and a castle chamber that differs from
// the painting it shares, and paintings that hide a fall or an exit.
#include "Checks.h"
#include "MapFiles.h"
#include "MapSource.h"
#include "Painter.h"
#include "PngFile.h"
#include "TempTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ContentChecksTest : public ::testing::Test {
protected:
    // Writes map `number` from text rows in the source legend.
    std::string Write(int number, const std::vector<std::string>& rows) {
        std::string grid;
        for (const auto& r : rows) grid += r + "\n";
        std::string error;
        const auto source = maps::ParseMapSource(
            "map " + std::to_string(number) + "\nstyle castle\ngrid\n" + grid + "end\n", "fixture", &error);
        EXPECT_TRUE(source) << error;
        const std::string dir = maps::MapDirectoryOf(Root.string(), number);
        EXPECT_TRUE(maps::WriteMapDirectory(maps::BuildMap(*source, number), dir, &error)) << error;
        return dir;
    }

    struct Case {
        std::vector<std::string> Rows;
        const char* Expected;  // nullptr: no finding
    };
    // Writes each case as map 1 and checks it alone: the expected finding,
    // or none at all.
    void ExpectFindings(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            const std::string findings = Findings({Write(1, c.Rows)});
            if (c.Expected)
                EXPECT_NE(findings.find(c.Expected), std::string::npos) << findings;
            else
                EXPECT_EQ(findings, "") << findings;
        }
    }

    static std::string Findings(const std::vector<std::string>& dirs) {
        std::string text;
        const stagetool::Report report = stagetool::CheckMaps(dirs);
        for (const auto& line : report.Lines()) text += line + "\n";
        return text;
    }

    testsupport::TempTree Tree{"content-checks"};
    const fs::path Root = Tree.Root();
};

// A room with its start at column 2 and its exit to map 2 at the right.
const std::vector<std::string> Room = {
    "########",
    "#......#",
    "#.S...2#",
    "########",
};

TEST_F(ContentChecksTest, StartMustFitAndLandOnAFloor) {
    Write(2, Room);
    ExpectFindings({
        {Room, nullptr},
        {{"########", "#.#....#", "#.S...2#", "########"}, "must both be free"},
        {{"########", "#......#", "#.S...2#", "#......#", "#......#", "#......#", "########"},
         "no floor within 3 rows"},
        {{"########", "#......#", "#.S....#", "#.^...2#", "########"}, "onto event 64"},
        {{"########", "#...#..#", "#.S.#.2#", "########"}, "no exit and no boss trigger can be reached"},
    });
}

TEST_F(ContentChecksTest, EnemiesNeedRoomToAppear) {
    Write(2, Room);
    ExpectFindings({
        {{"##########", "#........#", "#.S..b.k2#", "##########"}, nullptr},
        {{"##########", "#......#.#", "#.S..b.k2#", "##########"},
         "the WeakSamurai has no room there (row 1, column 7"},
        {{"##########", "#........#", "#.S.#b..2#", "##########"}, "the Boar has no room there (row 2, column 4"},
        {{"##########", "#........#", "#.S..#w.2#", "##########"}, "the Wolf has no room there"},
        {{"##########", "#....#...#", "#.S..n..2#", "##########"}, "the WeakNinja has no room there"},
    });
}

TEST_F(ContentChecksTest, NoKneeHighStepsOnTheFloor) {
    Write(2, Room);
    ExpectFindings({
        {{"##########", "#........#", "#.S.r_R#2#", "##########"}, nullptr},  // a landing inside a 1-in-2 rise
        {{"##########", "#........#", "#.S.._##2#", "##########"}, "row 2, column 5: a half block rises 48 pixels"},
        {{"##########", "#........#", "#.S.._..2#", "##########"}, "row 2, column 5: a half block rises 48 pixels"},
        {{"##########", "#........#", "#.S.##_.2#", "##########"}, "row 2, column 6: a half block rises 48 pixels"},
    });
}

// A boss map: a corridor at the top drops through a shaft into the arena of
// columns 8-24, rows 16-24, floor at row 25, walls at columns 7 and 25. Big
// enough that the view stays inside it, as map 5's painting must hold it.
std::vector<std::string> BossMap() {
    std::vector<std::string> rows(30, std::string(34, '#'));
    for (int c = 8; c <= 24; ++c) rows[5][static_cast<std::size_t>(c)] = rows[6][static_cast<std::size_t>(c)] = '.';
    rows[6][9] = 'S';
    for (int r = 7; r <= 15; ++r)
        for (int c = 21; c <= 23; ++c) rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '.';
    for (int r = 16; r <= 24; ++r)
        for (int c = 8; c <= 24; ++c)
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = r == 24 ? 'T' : '.';
    return rows;
}

TEST_F(ContentChecksTest, BossArenaNeedsFloorWallsAndNoWayOut) {
    Write(5, BossMap());  // the painting the boss map shares
    EXPECT_EQ(Findings({Write(7, BossMap())}), "");

    auto noWall = BossMap();
    for (int r = 16; r <= 24; ++r)
        for (std::size_t c = 25; c < 34; ++c) noWall[static_cast<std::size_t>(r)][c] = '.';
    Write(5, noWall);
    EXPECT_NE(Findings({Write(7, noWall)}).find("no wall two rows high to the right"), std::string::npos);

    Write(5, BossMap());
    auto wayOut = BossMap();
    wayOut[23][20] = '1';
    Write(1, Room);
    EXPECT_NE(Findings({Write(7, wayOut)}).find("exit reachable from the boss arena"), std::string::npos);

    auto buried = BossMap();
    buried[23][16] = '#';
    Write(5, buried);
    EXPECT_NE(Findings({Write(7, buried)}).find("inside solid terrain"), std::string::npos);

    auto noFloor = BossMap();
    noFloor[25][16] = noFloor[26][16] = '.';
    Write(5, noFloor);
    EXPECT_NE(Findings({Write(7, noFloor)}).find("no floor under the boss's start"), std::string::npos);
}

TEST_F(ContentChecksTest, CastleChambersMustShowThePaintingTheyShare) {
    // One room in the rock, far enough from the edges that the view stays
    // inside the painting.
    std::vector<std::string> castle(16, std::string(40, '#'));
    for (std::size_t c = 10; c <= 29; ++c) castle[6][c] = castle[7][c] = '.';
    castle[7][12] = 'S';
    castle[7][27] = '2';
    Write(5, castle);
    Write(2, Room);
    const std::string six = Write(6, castle);
    EXPECT_EQ(Findings({six}), "");

    auto changed = castle;
    changed[9][15] = '.';  // a hollow in the rock below the floor, in view
    const std::string findings = Findings({Write(6, changed)});
    EXPECT_NE(findings.find("row 9, column 15 (seen from"), std::string::npos) << findings;
    EXPECT_NE(findings.find("the shared painting shows kind 2"), std::string::npos) << findings;
}

// A forest map with a shaft out of the map at columns 5-6, spikes at
// column 8, an exit at column 9 and a 45-degree slope at column 10, painted
// by the painter; each case then spoils the painting in one place.
TEST_F(ContentChecksTest, PaintingShowsFallsExitsAndHazards) {
    const std::vector<std::string> rows = {
        "############", "#..........#", "#..........#", "#.S......2/#", "#####..#^###", "#####..#####",
    };
    std::string grid = "map 1\nstyle forest\ngrid\n";
    for (const auto& r : rows) grid += r + "\n";
    std::string error;
    const auto source = maps::ParseMapSource(grid + "end\n", "fixture", &error);
    ASSERT_TRUE(source) << error;
    Write(2, Room);
    const std::string dir = maps::MapDirectoryOf(Root.string(), 1);
    ASSERT_TRUE(maps::WriteMapDirectory(maps::BuildMap(*source, 1), dir, &error)) << error;
    const toolimage::Image painted = maps::PaintBackground(*source, 1);
    fs::create_directories(Root / "Graphics");

    // Fills the world pixels of one cell of the painting (origin 144, -48).
    auto fill = [](toolimage::Image& image, int column, int row, auto colourAt) {
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
                image.At(column * 96 + x - 144, row * 96 + y + 48) = colourAt(column * 96 + x - 144, row * 96 + y + 48);
    };
    const struct {
        const char* Spoil;
        const char* Expected;  // nullptr: no finding
    } cases[] = {
        {"", nullptr},
        {"shaft", "row 5, column 5 lies over a fall out of the map"},
        {"exit", "row 3, column 9: the exit is painted as a flat patch"},
        {"hazard", "row 4, column 8: the hazard looks like the plain free cell"},
        {"slope", "row 3, column 10: a slope too steep to walk is painted green"},
    };
    for (const auto& c : cases) {
        toolimage::Image image = painted;
        const std::string spoil = c.Spoil;
        if (spoil == "shaft")  // the ground's painting carried on over the shaft
            fill(image, 5, 5, [&](int x, int y) { return painted.At(x - 2 * 96, y); });
        if (spoil == "exit") fill(image, 9, 3, [](int, int) { return toolimage::Rgb{250, 250, 246}; });
        if (spoil == "hazard")  // the free cell's painting above the spikes carried on down
            fill(image, 8, 4, [&](int x, int y) { return painted.At(x, y - 96); });
        if (spoil == "slope")  // grass on the slope's solid pixels
            fill(image, 10, 3, [&](int x, int y) {
                const toolimage::Rgb here = painted.At(x, y);
                return (here.B & 1) ? toolimage::Rgb{96, 168, 67} : here;
            });
        ASSERT_TRUE(toolimage::WritePng((Root / "Graphics" / "BG1.png").string(), image, &error)) << error;
        const std::string findings = Findings({dir});
        if (c.Expected)
            EXPECT_NE(findings.find(c.Expected), std::string::npos) << c.Spoil << "\n" << findings;
        else
            EXPECT_EQ(findings.find("BG1.png"), std::string::npos) << findings;
    }
}

}  // namespace
