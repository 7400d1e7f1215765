// The difficulty report's judgement of the curve and of its worst places:
// a place is named where the deaths were, inside the map, and each target
// fails exactly when the figures break it.
#include "Curve.h"
#include "DeathMap.h"
#include "MapPicture.h"
#include "PngFile.h"
#include "stage/StageMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Feeds small hand-made deaths and figures to the curve's judgement and checks the answers, then
// compares two rendered pictures pixel by pixel. DeathAt turns a cell into a death at a position
// in the game's units, with this constant as the cell's side, and serves both the worst-place and
// the heat-map tests. Figures builds one map's results with defaults that break no target, so each
// verdict case spells out only what it changes.
constexpr float Tile = 96.0F;

// Aims at the middle of the cell, so rounding can't move the death to a neighbour: column 50 gives
// 50.5 * 96 = 4848.
pilot::Death DeathAt(int column, int row) {
    pilot::Death d;
    d.X = (static_cast<float>(column) + 0.5F) * Tile;
    d.Y = (static_cast<float>(row) + 0.5F) * Tile;
    d.Cause = "pit";
    return d;
}

// Names one cell the place must cover instead of its exact corner, so the test holds for any
// placing of the square that catches the same deaths.
struct PlaceCase {
    const char* Name;
    std::vector<std::pair<int, int>> Cells;  // column, row of each death
    std::pair<int, int> Inside;              // a cell the worst place must hold
    int Deaths;
    int Outside;
};

TEST(CurveTest, WorstPlaceIsWhereTheDeathsAreAndInsideTheMap) {
    constexpr int Columns = 138;
    constexpr int Rows = 22;
    // In the corridor case the three deaths at row 20 must win over the two at row 8 without
    // adding them up to five. In the last case column 160 lies beyond the 138 columns, so it goes
    // to Outside and leaves one death in the place.
    const std::vector<PlaceCase> cases = {
        {"one cluster", {{50, 15}, {51, 15}, {52, 16}, {90, 15}}, {51, 15}, 3, 0},
        {"at the right edge", {{137, 15}, {137, 15}, {20, 15}}, {137, 15}, 2, 0},
        {"a corridor above a floor counts apart", {{12, 8}, {12, 8}, {12, 20}, {13, 20}, {14, 20}}, {13, 20}, 3, 0},
        {"a death off the map is counted, not placed", {{160, 15}, {40, 15}}, {40, 15}, 1, 1},
    };
    for (const PlaceCase& c : cases) {
        std::vector<pilot::Death> deaths;
        for (const auto& [column, row] : c.Cells) {
            deaths.push_back(DeathAt(column, row));
        }
        const pilot::Place worst = pilot::Curve::WorstPlace(deaths, Columns, Rows);
        EXPECT_EQ(worst.Deaths, c.Deaths) << c.Name;
        EXPECT_EQ(worst.Outside, c.Outside) << c.Name;
        // Total includes the deaths off the map, so it equals the number of cells listed in the
        // case.
        EXPECT_EQ(worst.Total, static_cast<int>(c.Cells.size())) << c.Name;
        // Together with the column check below, this leaves one answer at the right edge: for
        // column 137 of 138, First must be 138 - PlaceCells.
        EXPECT_LE(worst.First + pilot::Curve::PlaceCells, Columns) << c.Name;
        EXPECT_LE(worst.Top + pilot::Curve::PlaceCells, Rows) << c.Name;
        EXPECT_GE(c.Inside.first, worst.First) << c.Name;
        EXPECT_LT(c.Inside.first, worst.First + pilot::Curve::PlaceCells) << c.Name;
        EXPECT_GE(c.Inside.second, worst.Top) << c.Name;
        EXPECT_LT(c.Inside.second, worst.Top + pilot::Curve::PlaceCells) << c.Name;
    }
}

// By default all 40 players pass on the first attempt and the worst place holds 1 of 4 deaths,
// under the third that is still fair.
pilot::MapFigures Figures(double mean, int first = 40, int worst = 1, int total = 4) {
    pilot::MapFigures f;
    f.MeanDeaths = mean;
    f.FirstAttempt = first;
    f.Population = 40;
    f.Worst.Deaths = worst;
    f.Worst.Total = total;
    return f;
}

// Failing is the complete list for the case: a target missing from it must pass, so a verdict that
// fails too much is caught as well.
struct VerdictCase {
    const char* Name;
    std::vector<pilot::MapFigures> Maps;
    int Won;
    int Minutes;
    std::vector<std::string> Failing;  // the targets that must fail, by the start of their text
};

TEST(CurveTest, EachTargetFailsExactlyWhenItsFiguresBreakIt) {
    // The last entry of Maps is the boss's. Exactly twice still passes, as 0.3 to 0.6 does in the
    // fair curve, while 0.1 to 0.3 is three times and fails. A worst place with 2 of 5 deaths is
    // over a third and fails, but 2 of 6 is not. Where the boss's 0.3 follows 0.4, two targets
    // break at once.
    const std::vector<VerdictCase> cases = {
        {"a fair rising curve", {Figures(0.1, 36), Figures(0.2), Figures(0.3), Figures(0.6)}, 30, 20, {}},
        {"a map easier than the one before",
         {Figures(0.1, 36), Figures(0.2), Figures(0.15), Figures(0.3)},
         30,
         20,
         {"no map easier"}},
        {"a step over twice",
         {Figures(0.1, 36), Figures(0.3), Figures(0.4), Figures(0.8)},
         30,
         20,
         {"none over twice"}},
        {"a deadlier map than the boss",
         {Figures(0.1, 36), Figures(0.2), Figures(0.4), Figures(0.3)},
         30,
         20,
         {"the boss deadliest", "no map easier"}},
        {"a spike", {Figures(0.1, 36), Figures(0.2, 40, 2, 5), Figures(0.3), Figures(0.6)}, 30, 20, {"no place"}},
        {"a third is still fair", {Figures(0.1, 36), Figures(0.2, 40, 2, 6), Figures(0.3), Figures(0.6)}, 30, 20, {}},
        {"an unfair opening", {Figures(0.1, 31), Figures(0.2), Figures(0.3), Figures(0.6)}, 30, 20, {"map 1 first"}},
        {"a run most lose", {Figures(0.1, 36), Figures(0.2), Figures(0.3), Figures(0.6)}, 19, 20, {"normal run won"}},
        {"a run too short", {Figures(0.1, 36), Figures(0.2), Figures(0.3), Figures(0.6)}, 30, 3, {"normal run 15"}},
    };
    // These must match the wording of the verdict line. Both "normal run" targets need their next
    // word to be told apart.
    const std::vector<std::string> targets = {"map 1 first", "no map easier",  "none over twice", "the boss deadliest",
                                              "no place",    "normal run won", "normal run 15"};
    for (const VerdictCase& c : cases) {
        const std::string line = pilot::Curve::Verdict(c.Maps, c.Won, 40, c.Minutes);
        for (const std::string& target : targets) {
            const size_t at = line.find(target);
            ASSERT_NE(at, std::string::npos) << c.Name << ": " << line;
            // Each target's result follows the first colon and space after its name, so the search
            // starts at the name and not at the start of the line.
            const size_t verdict = line.find(": ", at);
            const bool fails = line.compare(verdict + 2, 5, "fails") == 0;
            const bool expected = std::find(c.Failing.begin(), c.Failing.end(), target) != c.Failing.end();
            EXPECT_EQ(fails, expected) << c.Name << ", " << target << ": " << line;
        }
    }
}

// The first argument is the current map's mean, the second the one before it. A zero before can't
// be divided by, so it gives "new", or "-" when both are zero; otherwise 0.3 after 0.2 gives 1.5x.
TEST(CurveTest, RatioNamesANewDangerAndAFlatStart) {
    EXPECT_EQ(pilot::Curve::Ratio(0.0, 0.0), "-");
    EXPECT_EQ(pilot::Curve::Ratio(0.2, 0.0), "new");
    EXPECT_EQ(pilot::Curve::Ratio(0.3, 0.2), "1.5x");
}

// The heat map draws a death over the cell it happened in: the picture's
// hottest change is in that cell's square of the review image.
TEST(CurveTest, HeatMapMarksTheCellOfADeath) {
    const std::string map = std::string(VASKOREL_CONTENT) + "/stage/01/map/01";
    const std::string background = std::string(VASKOREL_CONTENT) + "/Graphics/BG1.png";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vaskorel-curve-test";
    std::filesystem::create_directories(dir);
    const std::string plain = (dir / "plain.png").string();
    const std::string marked = (dir / "marked.png").string();
    std::string reason;
    constexpr int Column = 120;
    constexpr int Row = 15;
    // The picture without deaths is the baseline: subtracting it removes terrain and background,
    // leaving just what the death drew.
    ASSERT_TRUE(pilot::DeathMap::Write(map, background, {}, plain, &reason)) << reason;
    ASSERT_TRUE(pilot::DeathMap::Write(map, background, {DeathAt(Column, Row)}, marked, &reason)) << reason;
    toolimage::Image before;
    toolimage::Image after;
    ASSERT_TRUE(toolimage::ReadPng(plain, before, &reason)) << reason;
    ASSERT_TRUE(toolimage::ReadPng(marked, after, &reason)) << reason;
    ASSERT_EQ(before.Width, after.Width);
    int hottestX = -1;
    int hottestY = -1;
    int most = 0;
    for (int y = 0; y < after.Height; ++y) {
        for (int x = 0; x < after.Width; ++x) {
            // Sums the changes in green and blue; a change in red alone doesn't count.
            const int change =
                std::abs(after.At(x, y).G - before.At(x, y).G) + std::abs(after.At(x, y).B - before.At(x, y).B);
            // Strictly greater, so among equal changes the first in row order wins, and identical
            // pictures leave the position at -1.
            if (change > most) {
                most = change;
                hottestX = x;
                hottestY = y;
            }
        }
    }
    // The review image draws the map's cells at its render scale below a
    // 14-pixel title strip; the map's size comes from its own grid files.
    StageMap grids;
    float startX = 0.0f;
    float startY = 0.0f;
    ASSERT_TRUE(LoadStageMapFrom(startX, startY, grids, map, &reason)) << reason;
    const int scale = stagetool::RenderScale(grids.Width, grids.Height);
    // Integer division maps every pixel of a cell's square to that cell. At a scale of 8, x from
    // 960 to 967 gives column 120, and y from 134 to 141, less the 14 of the title, gives row 15.
    EXPECT_EQ(hottestX / scale, Column);
    EXPECT_EQ((hottestY - 14) / scale, Row);
    std::filesystem::remove_all(dir);
}

}  // namespace
