/*
 * Runs the map checker, the picture renderer and the built command-line tool on small maps written
 * into temporary directories. StageFixture turns text into map directories, the local CheckMaps
 * hands them to the library, and the tests search the returned Report for fragments of text. The
 * rendering test goes through InspectMap and RenderMap and then samples single pixels of the
 * Canvas. The tests of the tool itself start it through the shell and see only its exit status: 0
 * for success, 1 for findings or failed work, 2 for wrong usage.
 */
#include "Checks.h"
#include "MapPicture.h"

#include "TempTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace {

using stagetool::Report;

// These tests cover the file-format checks; the content checks of our own
// maps have their tests beside the maps.
Report CheckMaps(const std::vector<std::string>& directories) {
    // With the format checks alone, the second map of CleanMapsPass can go through although its
    // terrain is all zeros and nothing lies under its start.
    return stagetool::CheckMaps(directories, stagetool::FormatChecks());
}

// A stage directory with maps written as text, as a map maker would.
class StageFixture {
public:
    std::string Map(int number, const std::string& header, const std::string& terrain, const std::string& event,
                    const std::string& mover) const {
        // The fixed "0" gives two-digit names for numbers 1 to 9 only: 6 becomes 06, but 10 would
        // become 010.
        const std::string dir = "stage/01/map/0" + std::to_string(number);
        // An empty header means no info.ini at all, not an empty one; the "missing header" case
        // depends on this.
        if (!header.empty()) Dir.Write(dir + "/info.ini", header);
        Dir.Write(dir + "/Terrain.csv", terrain);
        Dir.Write(dir + "/Event.csv", event);
        Dir.Write(dir + "/Mover.csv", mover);
        return Dir.Path(dir);
    }
    std::string Root() const { return Dir.Path(); }

private:
    testsupport::TempTree Dir{"stage"};
};

const std::string SmallHeader = "[header]\nwidth=4\nheight=3\n";
const std::string Zeros = "0,0,0,0\n0,0,0,0\n0,0,0,0\n";

// The text must lie within one line of the report, as the lines are searched one by one and not
// joined.
bool Mentions(const Report& report, const std::string& text) {
    for (const std::string& line : report.Lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::string AllLines(const Report& report) {
    std::string all;
    for (const std::string& line : report.Lines()) all += line + "\n";
    return all;
}

// The exits point at each other's maps: exit 22 is reported below as map index 6, so by the same
// offset 17 is index 1 (directory 02) and 16 is index 0 (directory 01). The second mover file ends
// its lines with CR LF, which must not count as a problem.
TEST(StageToolTest, CleanMapsPass) {
    StageFixture stage;
    const std::string first = stage.Map(1, SmallHeader, "0,0,0,0\n0,0,8,2\n2,2,2,2\n", "0,0,0,0\n0,0,0,17\n0,0,0,0\n",
                                        "0,0,0,0\n3,64,0,0\n0,0,0,0\n");
    const std::string second =
        stage.Map(2, SmallHeader, Zeros, "0,2,64,16\n0,0,0,0\n0,0,0,0\n", "3,65,66,80\r\n82,84,0,0\r\n0,0,0,0\r\n");
    const Report report = CheckMaps({first, second});
    EXPECT_EQ(report.Problems(), 0) << AllLines(report);
}

// Each case spoils one aspect of an otherwise usable map and lists fragments the report must
// contain. The number of problems is only required to be above zero, since one mistake can lead to
// several findings.
TEST(StageToolTest, ReportsWhatWouldSurpriseAMapMaker) {
    struct Case {
        const char* Name;
        std::string Header, Terrain, Event, Mover;
        std::vector<std::string> Expected;  // each must appear in some line
    };
    const std::string ok = "0,0,0,0\n0,0,0,0\n2,2,2,2\n";
    const std::string start = "0,0,0,0\n3,0,0,0\n0,0,0,0\n";
    // Rows and columns in the expected texts count from zero. In "several starts" the cells with 3
    // are at row 0, columns 0 and 3, and at row 2, column 1; the last in reading order is the one
    // reported as used. In "exit nowhere" only directory 01 exists, so map index 6 has nothing to
    // lead to.
    const Case cases[] = {
        {"missing header", "", ok, Zeros, start, {"info.ini: missing", "the map is empty"}},
        {"missing key", "[header]\nwidth=4\n", ok, Zeros, start, {"lacks the key \"height\""}},
        {"absurd header",
         "[header]\nwidth=5000\nheight=3\n",
         ok,
         Zeros,
         start,
         {"cannot load this map", "beyond the limit"}},
        {"negative header", "[header]\nwidth=-4\nheight=3\n", ok, Zeros, start, {"negative"}},
        {"short and long lines",
         SmallHeader,
         "0,0,0\n0,0,0,0,0\n2,2,2,2\n",
         Zeros,
         start,
         {"row 0 has 3 cells", "missing cells read as 0", "row 1 has 5 cells", "extra cells are ignored"}},
        {"too few lines", SmallHeader, "0,0,0,0\n", Zeros, start, {"Terrain.csv: has 1 lines", "missing rows"}},
        {"unended last line",
         SmallHeader,
         ok,
         "0,0,0,0\n0,0,0,0\n0,0,0,0",
         start,
         {"Event.csv: the last line has no line feed"}},
        {"terrain zeroed",
         SmallHeader,
         "0,-1,17,99\n0,0,0,0\n2,2,2,2\n",
         Zeros,
         start,
         {"column 1: terrain -1", "column 2: terrain 17", "column 3: terrain 99"}},
        {"text cells",
         SmallHeader,
         "0,abc,3.9,\"1,2\"\n0,0,0,0\n2,2,2,2\n",
         Zeros,
         start,
         {"\"abc\" is not a whole number; the game reads 0", "\"3.9\"", "\"1,2\""}},
        {"meaningless codes",
         SmallHeader,
         ok,
         "0,1,23,65\n0,0,0,0\n0,0,0,0\n",
         "0,70,-1,2\n3,0,0,0\n0,0,0,0\n",
         {"event code 1 means", "event code 23 means", "event code 65 means", "mover code 70 means",
          "mover code -1 means", "mover code 2 means"}},
        {"no start", SmallHeader, ok, Zeros, Zeros, {"no start cell"}},
        {"several starts",
         SmallHeader,
         ok,
         Zeros,
         "3,0,0,3\n0,0,0,0\n0,3,0,0\n",
         {"3 start cells", "row 2, column 1, is used"}},
        {"exit nowhere",
         SmallHeader,
         ok,
         "0,0,0,22\n0,0,0,0\n0,0,0,0\n",
         start,
         {"exit 22 goes to map index 6", "holds no map"}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps files apart; in a shared one, "missing header" could
        // find an info.ini left by another case.
        StageFixture stage;
        const Report report = CheckMaps({stage.Map(1, c.Header, c.Terrain, c.Event, c.Mover)});
        EXPECT_GT(report.Problems(), 0) << c.Name;
        for (const std::string& text : c.Expected)
            EXPECT_TRUE(Mentions(report, text)) << c.Name << ": no \"" << text << "\" in\n" << AllLines(report);
    }
}

TEST(StageToolTest, MissingFilesAndDirectories) {
    StageFixture stage;
    const std::string dir = stage.Map(1, SmallHeader, Zeros, Zeros, Zeros);
    // The fixture writes all three grids, so the file has to be taken away afterwards to get a map
    // with a missing one.
    std::filesystem::remove(dir + "/Event.csv");
    // Both directories go into one call, so the broken first map must not keep the second from
    // being reported.
    const Report report = CheckMaps({dir, stage.Root() + "/stage/01/map/05"});
    EXPECT_TRUE(Mentions(report, "Event.csv: cannot be read")) << AllLines(report);
    EXPECT_TRUE(Mentions(report, "map/05: no such map directory")) << AllLines(report);
}

TEST(StageToolTest, FloodsOfFindingsAreCut) {
    StageFixture stage;
    std::string terrain;
    // 50 rows of 4 cells give 200 bad terrain cells. The one-cell event and mover files add
    // findings of their own, hence at least 200 below and not exactly 200.
    for (int row = 0; row < 50; ++row) terrain += "99,99,99,99\n";
    const Report report = CheckMaps({stage.Map(1, "[header]\nwidth=4\nheight=50\n", terrain, "0\n", "3\n")});
    EXPECT_GE(report.Problems(), 200);  // every terrain cell is counted, even when not printed
    EXPECT_LT(report.Lines().size(), 60u) << AllLines(report);
    EXPECT_TRUE(Mentions(report, "more like the above"));
}

TEST(StageToolTest, RenderDrawsTerrainStartAndMarkers) {
    StageFixture stage;
    const std::string dir = stage.Map(1, SmallHeader, "0,0,0,0\n0,0,8,2\n2,2,2,2\n", "0,0,0,0\n0,0,0,64\n0,0,0,0\n",
                                      "0,0,0,0\n3,0,0,0\n0,0,0,0\n");
    const stagetool::MapUnderCheck map = stagetool::InspectMap(dir);
    // Stops the test here if loading failed, because everything after it draws and measures this
    // map.
    ASSERT_TRUE(map.Loaded);
    const stagetool::Canvas canvas = stagetool::RenderMap(map);
    // The side of one cell in pixels. Cell (column, row) starts at x = column * s and y = top +
    // row * s, below the title strip; the sample points below are built this way.
    const int s = stagetool::RenderScale(4, 3);
    const int top = stagetool::TitleStrip;
    EXPECT_EQ(canvas.Height(), top + 3 * s + 1);
    // The sum of the three channels, which with 8-bit values runs from 0 for black to 765 for
    // white; 600 is the line drawn here between filled and free.
    auto brightness = [&](int x, int y) {
        const stagetool::Rgb p = canvas.At(x, y);
        return p.R + p.G + p.B;
    };
    // Green must lead both other channels by more than 60, so neither a grey nor a white pixel
    // passes.
    auto greenish = [&](int x, int y) {
        const stagetool::Rgb p = canvas.At(x, y);
        return p.G > p.R + 60 && p.G > p.B + 60;
    };
    // The slope (kind 8) is solid in its lower-right corner and free in its upper-left.
    EXPECT_LT(brightness(2 * s + s - 4, top + s + s - 4), brightness(2 * s + 4, top + s + 4));
    // A full block is filled in the middle; free space is light.
    EXPECT_LT(brightness(s + s / 2, top + 2 * s + s / 2), 600);
    // This is the cell at column 1, row 0, whose terrain is 0.
    EXPECT_GT(brightness(s + s / 2, top + s / 2), 600);
    // The start marker sits at the centre of its cell.
    EXPECT_TRUE(greenish(s / 2, top + s + s / 2));
    // The free cell to the right of the start must not be green, so the marker has to stay in its
    // own cell.
    EXPECT_FALSE(greenish(s + s / 2, top + s + s / 2));

    testsupport::TempTree out{"stage"};
    std::string reason;
    EXPECT_TRUE(canvas.WritePng(out.Path("map.png"), &reason)) << reason;
    // The folder "none" was never created, so writing must fail and leave a reason for the caller
    // to show.
    EXPECT_FALSE(canvas.WritePng(out.Path("none/map.png"), &reason));
    EXPECT_FALSE(reason.empty());
}

TEST(StageToolTest, RenderScaleKeepsPicturesModest) {
    // The sizes press on different limits. For 1000 by 1000 the area decides: scale 4 gives 16
    // million pixels, 5 would give 25 million. For 4096 by 244 the side decides: 4 gives exactly
    // 16384. An empty map must still get a scale of at least 2.
    for (auto [w, h] : {std::pair{4, 3}, {64, 30}, {4096, 244}, {1000, 1000}, {0, 0}}) {
        // Held in 64 bits so that the products below cannot overflow an int when the scale comes
        // out too large.
        const long long s = stagetool::RenderScale(w, h);
        EXPECT_GE(s, 2);
        EXPECT_LE(std::max(w, h) * s, 16384) << w << "x" << h;
        EXPECT_LE(static_cast<long long>(w) * h * s * s, 24'000'000LL) << w << "x" << h;
    }
}

int RunTool(const std::string& args) {
    // The shell splits args at spaces, so paths containing spaces would arrive in pieces. The
    // tool's output is discarded.
    const int status = std::system((std::string(VASKOREL_STAGE_TOOL) + " " + args + " >/dev/null 2>&1").c_str());
    // The value from system is a wait status, not the exit code itself. If the command did not
    // exit normally the result is -1, which no case expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StageToolTest, ExitStatus) {
    StageFixture stage;
    // Clean under the content checks too: a floor under the start and a way on.
    const std::string good = stage.Map(1, SmallHeader, "0,0,0,0\n0,0,0,0\n2,2,2,2\n", "0,0,0,0\n0,0,0,16\n0,0,0,0\n",
                                       "0,0,0,0\n3,0,0,0\n0,0,0,0\n");
    // It has no start cell, which is enough for status 1.
    const std::string bad = stage.Map(2, SmallHeader, Zeros, Zeros, Zeros);
    const std::string png = stage.Root() + "/out.png";
    struct Case {
        std::string Args;
        int Status;
    };
    // The order matters for the size check after the loop: the good render creates out.png, and
    // the failing render that follows names the same file, which must still hold data at the end.
    const Case cases[] = {
        {"", 2},
        {"check", 2},
        {"frobnicate " + good, 2},
        {"render " + good, 2},
        {"check " + good, 0},
        {"check " + good + " " + bad, 1},
        {"check " + stage.Root() + "/nowhere", 1},
        {"render " + good + " " + png, 0},
        {"render " + stage.Root() + "/nowhere " + png, 1},
        {"render " + good + " " + stage.Root() + "/no/dir/out.png", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(RunTool(c.Args), c.Status) << c.Args;
    EXPECT_TRUE(std::filesystem::file_size(png) > 0);
}

// Given the paintings' folder, render takes the one the game shows behind the
// map: map 6 shares the castle's painting BG5 and has none of its own.
TEST(StageToolTest, RenderTakesTheMapsPaintingFromTheFolder) {
    StageFixture stage;
    const std::string grid = "0,0,0,0\n0,0,0,0\n2,2,2,2\n";
    // Neither map has a start cell, yet the first render below is expected to give 0: render does
    // not fail on what check would report.
    const std::string first = stage.Map(1, SmallHeader, grid, Zeros, Zeros);
    const std::string sixth = stage.Map(6, SmallHeader, grid, Zeros, Zeros);
    const testsupport::TempTree graphics("graphics");
    std::string reason;
    ASSERT_TRUE(stagetool::Canvas(4, 4, {10, 20, 30}).WritePng(graphics.Path("BG5.png"), &reason)) << reason;
    // The leading space separates this tail from the map directory it is appended to.
    const std::string out = ' ' + stage.Root() + "/out.png " + graphics.Path();
    EXPECT_EQ(RunTool("render " + sixth + out), 0);
    EXPECT_EQ(RunTool("render " + first + out), 1);  // BG1 is not in the folder
}

}  // namespace
