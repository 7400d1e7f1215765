// Fuzzes the whole map loader, and the stage tool's checks and renderer on
// the same map. The input holds up to four files separated by the byte 0x1E:
// info.ini, Terrain.csv, Event.csv, Mover.csv; a file the input does not
// reach is missing from the directory.
#include "Checks.h"
#include "MapPicture.h"

#include "stage/CellCodes.h"
#include "stage/StageMap.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

void Expect(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "map loader broke a promise: %s\n", what);
        std::abort();
    }
}

// A scratch stage directory (in memory where /dev/shm exists), removed at exit.
struct Workspace {
    std::filesystem::path Base;
    std::string MapDir;
    Workspace() {
        const std::filesystem::path shm = "/dev/shm";
        Base = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
               ("vaskorel-fuzz-" + std::to_string(getpid()));
        MapDir = (Base / "map" / "01").string();
        std::filesystem::create_directories(MapDir);
    }
    ~Workspace() {
        std::error_code ignored;
        std::filesystem::remove_all(Base, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Workspace workspace;
    const std::string& dir = workspace.MapDir;
    static const char* const files[] = {"info.ini", "Terrain.csv", "Event.csv", "Mover.csv"};
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t from = 0;
    for (const char* name : files) {
        const std::string path = dir + "/" + name;
        if (from > input.size()) {
            std::filesystem::remove(path);
            continue;
        }
        const std::size_t end = std::min(input.find('\x1E', from), input.size());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << input.substr(from, end - from);
        from = end + 1;
    }

    // The tool inspects the map through the game's own loader.
    const stagetool::MapUnderCheck inspected = stagetool::InspectMap(dir);
    const StageMap& map = inspected.Map;
    Expect(inspected.Loaded || !inspected.LoadFailure.empty(), "a failure says why");
    if (inspected.Loaded) {
        Expect(map.Width >= 0 && map.Height >= 0 && map.Width <= MaxMapSide && map.Height <= MaxMapSide,
               "size within bounds");
        const auto cells = static_cast<std::size_t>(map.Width) * static_cast<std::size_t>(map.Height);
        Expect(cells <= MaxMapCells, "cells within bounds");
        Expect(map.TerrainGrid.size() == cells && map.EventGrid.size() == cells && map.MoverGrid.size() == cells,
               "grid sizes");
        for (const std::int32_t kind : map.TerrainGrid) Expect(kind >= 0 && kind <= 16, "terrain kinds");
        if (inspected.StartX != -1.0f || inspected.StartY != -1.0f) {
            const int column = TileIndex(inspected.StartX);
            const int row = TileIndex(inspected.StartY);
            Expect(GridValue(map, map.MoverGrid, column, row) == cells::Start, "start on a start cell");
            Expect(std::fmod(inspected.StartX, 96.0f) == 48.0f && std::fmod(inspected.StartY, 96.0f) == 48.0f,
                   "start at a cell centre");
        }
    }
    // The game's own loader judges the same files: whatever it accepts has a
    // size and a start cell; whatever it refuses, it says why.
    {
        StageMap judged;
        float x = -1.0f;
        float y = -1.0f;
        std::string failure;
        if (LoadStageMapFrom(x, y, judged, dir, &failure)) {
            Expect(judged.Width > 0 && judged.Height > 0, "the game loads only a map with a size");
            Expect(GridValue(judged, judged.MoverGrid, TileIndex(x), TileIndex(y)) == cells::Start,
                   "the game loads only a map with a start cell");
        } else {
            Expect(!failure.empty(), "the game's refusal says why");
        }
    }
    const stagetool::Report report = stagetool::CheckInspected({inspected});
    Expect(report.Lines().size() < 400, "report stays short");
    if (inspected.Loaded && static_cast<long long>(map.Width) * map.Height <= 256)
        (void)stagetool::RenderMap(inspected);
    return 0;
}
