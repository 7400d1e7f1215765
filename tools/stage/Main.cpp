// vaskorel-stage: checks and draws map directories for people who make maps.
//
//   vaskorel-stage check DIR...         report what would surprise a map maker
//   vaskorel-stage render DIR OUT.png [BACKGROUND.png]
//                                       draw the map for review, over its painting
//
// Exit status: 0 clean (or drawn), 1 problems found (or the drawing failed),
// 2 bad usage.
#include "Checks.h"
#include "Render.h"
#include "Underlay.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Hands back the usage status itself, so main can end with `return Usage()`. The text goes to
// stderr, which leaves stdout to the report that Check prints.
int Usage()
{
    std::fputs("usage: vaskorel-stage check DIR...\n"
               "       vaskorel-stage render DIR OUT.png [BACKGROUND.png]\n"
               "DIR is a map directory such as content/stage/01/map/01 (info.ini, Terrain.csv,\n"
               "Event.csv, Mover.csv). Rows and columns count from 0, as in the game.\n",
               stderr);
    return 2;
}

int Check(const std::vector<std::string>& directories)
{
    // All directories go to CheckMaps in one call and share one report, so the totals below cover
    // the whole run, not a single map.
    const stagetool::Report report = stagetool::CheckMaps(directories);
    for (const std::string& line : report.Lines())
        std::printf("%s\n", line.c_str());
    // The exit status follows Problems() alone, not the number of lines printed above.
    if (report.Problems() == 0) {
        std::printf("%zu map%s checked: no problems\n", directories.size(), directories.size() == 1 ? "" : "s");
        return 0;
    }
    std::printf("%d problem%s in %zu map%s\n", report.Problems(), report.Problems() == 1 ? "" : "s",
                directories.size(), directories.size() == 1 ? "" : "s");
    return 1;
}

int Render(const std::string& directory, const std::string& out, const std::string& background)
{
    // InspectMap returns a value even when loading fails, so Loaded has to be tested before
    // anything is drawn from it.
    const stagetool::MapUnderCheck map = stagetool::InspectMap(directory);
    if (!map.Loaded) {
        std::fprintf(stderr, "vaskorel-stage: cannot load the map: %s\n", map.LoadFailure.c_str());
        return 1;
    }
    std::string reason;
    // A one-pixel placeholder that PaintedUnderlay replaces with a canvas of the map's size. With
    // an empty background name it is never read, because RenderMap then gets a null pointer.
    stagetool::Canvas underlay(1, 1, {255, 255, 255});
    if (!background.empty() && !stagetool::PaintedUnderlay(map, background, underlay, &reason)) {
        std::fprintf(stderr, "vaskorel-stage: cannot read the background: %s\n", reason.c_str());
        return 1;
    }
    if (!stagetool::RenderMap(map, background.empty() ? nullptr : &underlay).WritePng(out, &reason)) {
        std::fprintf(stderr, "vaskorel-stage: cannot write %s: %s\n", out.c_str(), reason.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // `check` with no directory fails this test and ends in the usage text with status 2.
    if (args.size() >= 2 && args[0] == "check")
        return Check(std::vector<std::string>(args.begin() + 1, args.end()));
    // Without a fourth argument the background is passed as an empty string, which Render takes to
    // mean no painting.
    if ((args.size() == 3 || args.size() == 4) && args[0] == "render")
        return Render(args[1], args[2], args.size() == 4 ? args[3] : std::string());
    return Usage();
}
