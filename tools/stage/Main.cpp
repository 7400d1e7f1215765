// vaskorel-stage: checks and draws map directories for people who make maps.
//
//   vaskorel-stage check DIR...         report what would surprise a map maker
//   vaskorel-stage render DIR OUT.png [BACKGROUND.png | GRAPHICS-DIR]
//                                       draw the map for review, over its painting
//
// Exit status: 0 clean (or drawn), 1 problems found (or the drawing failed),
// 2 bad usage.
#include "Checks.h"
#include "Layout.h"
#include "MapPicture.h"
#include "Underlay.h"
#include "ToolArguments.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

int Check(const std::vector<std::string>& directories) {
    const stagetool::Report report = stagetool::CheckMaps(directories);
    for (const std::string& line : report.Lines()) std::printf("%s\n", line.c_str());
    if (report.Problems() == 0) {
        std::printf("%zu map%s checked: no problems\n", directories.size(), directories.size() == 1 ? "" : "s");
        return 0;
    }
    std::printf("%d problem%s in %zu map%s\n", report.Problems(), report.Problems() == 1 ? "" : "s", directories.size(),
                directories.size() == 1 ? "" : "s");
    return 1;
}

int Render(const std::string& directory, const std::string& out, std::string background) {
    const stagetool::MapUnderCheck map = stagetool::InspectMap(directory);
    if (!map.Loaded) {
        std::fprintf(stderr, "vaskorel-stage: cannot load the map: %s\n", map.LoadFailure.c_str());
        return 1;
    }
    // Given the paintings' folder, take the painting the game shows behind
    // this map, so no build script has to know which maps share one.
    if (!background.empty() && std::filesystem::is_directory(background)) {
        if (map.MapIndex < 0) {
            std::fprintf(stderr, "vaskorel-stage: %s is not named by a map number, so its painting is unknown\n",
                         directory.c_str());
            return 1;
        }
        const int painting = maps::PlacementOf(map.MapIndex + 1).Background;
        background = (std::filesystem::path(background) / ("BG" + std::to_string(painting) + ".png")).string();
    }
    std::string reason;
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

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Checks and draws map directories for people who make maps.", "vaskorel-stage");
    app.footer("DIR is a map directory such as content/stage/01/map/01 (info.ini, Terrain.csv,\n"
               "Event.csv, Mover.csv). Rows and columns count from 0, as in the game.");
    app.require_subcommand(1);
    std::vector<std::string> directories;
    CLI::App* check = app.add_subcommand("check", "Report what would surprise a map maker");
    check->add_option("DIR", directories, "Map directories")->required();
    std::string directory, out, background;
    CLI::App* render = app.add_subcommand("render", "Draw the map for review, over its painting");
    render->add_option("DIR", directory, "Map directory")->required();
    render->add_option("OUT", out, "The PNG to write")->required();
    render->add_option("BACKGROUND", background,
                       "The map's painted background (PNG), or the folder of paintings to take it from");
    if (const std::optional<int> status = tools::ParseArguments(app, argc, argv)) return *status;
    return check->parsed() ? Check(directories) : Render(directory, out, background);
}
