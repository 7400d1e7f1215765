// vaskorel-maps: makes the seven maps and their backgrounds from the map
// sources in content-src/maps.
//
//   vaskorel-maps --sources DIR --content DIR [--maps-only] [--only N]
//
// writes DIR/stage/01/map/01..07 and paints DIR/Graphics/BG1.png..BG5.png.
#include "Layout.h"
#include "MapFiles.h"
#include "MapSource.h"
#include "Painter.h"
#include "PngFile.h"
#include "ToolArguments.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

// Reads and checks the sources before it writes anything: a folder that cannot be opened, a parse
// error, a map number claimed twice or a missing number ends the run with status 1 and the content
// root untouched. After that, sourceOf leads from a map number to its entry in parsed, and both
// the map loop and the background loop look their source up through it. A failure while writing
// also returns 1, but files written before it stay in place.
int main(int argc, char** argv) {
    CLI::App app("Makes the seven maps and their backgrounds from the map sources.", "vaskorel-maps");
    std::string sources, content;
    bool mapsOnly = false;
    int only = 0;  // paint just this background, for quick looks
    app.add_option("--sources", sources, "The map sources (content-src/maps)")->required();
    app.add_option("--content", content, "The content root to write into")->required();
    app.add_flag("--maps-only", mapsOnly, "Write the maps, paint no background");
    app.add_option("--only", only, "Paint only background N")->check(CLI::Range(1, 5));
    if (const std::optional<int> status = tools::ParseArguments(app, argc, argv)) return *status;

    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sources, ec))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    // If the folder cannot be opened, the iterator starts at its end and the loop above runs zero
    // times, so the error shows up only here.
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", sources.c_str(), ec.message().c_str());
        return 1;
    }
    // Directory order is unspecified; sorting makes the same file get named in an error on every
    // run.
    std::sort(files.begin(), files.end());

    std::vector<maps::MapSource> parsed;
    std::map<int, std::size_t> sourceOf;  // map number -> index into parsed
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto source = maps::ParseMapSource(text.str(), path.filename().string(), &error);
        if (!source) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        for (const int n : source->Maps) {
            if (sourceOf.count(n)) {
                std::fprintf(stderr, "%s: map %d is also made by %s\n", path.filename().c_str(), n,
                             parsed[sourceOf[n]].Name.c_str());
                return 1;
            }
            // The source joins parsed only after this loop, so the current size is the index it
            // will get: 0 for the first file, 1 for the second.
            sourceOf[n] = parsed.size();
        }
        parsed.push_back(std::move(*source));
    }
    // Past this check, sourceOf[n] finds an entry for 1 to 7; otherwise operator[] would insert
    // index 0 and quietly use the first source.
    for (int n = 1; n <= 7; ++n)
        if (!sourceOf.count(n)) {
            std::fprintf(stderr, "no source makes map %d\n", n);
            return 1;
        }

    // All seven maps are written even when --only picks a single background.
    for (int n = 1; n <= 7; ++n) {
        const maps::MapGrids grids = maps::BuildMap(parsed[sourceOf[n]], n);
        std::string error;
        if (!maps::WriteMapDirectory(grids, maps::MapDirectoryOf(content, n), &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    std::printf("wrote maps 1-7 under %s/stage/01/map\n", content.c_str());
    if (mapsOnly) return 0;

    std::filesystem::create_directories(content + "/Graphics", ec);
    for (int n = 1; n <= 5; ++n) {
        // Zero, the default, paints all five; the range check keeps it from being given as an
        // option.
        if (only != 0 && n != only) continue;
        const auto start = std::chrono::steady_clock::now();
        const toolimage::Image image = maps::PaintBackground(parsed[sourceOf[n]], n);
        const auto painted = std::chrono::steady_clock::now();
        const std::string path = content + "/Graphics/BG" + std::to_string(n) + ".png";
        std::string error;
        if (!toolimage::WritePng(path, image, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const auto written = std::chrono::steady_clock::now();
        using Ms = std::chrono::milliseconds;
        // MB here means a million bytes, so 2,500,000 bytes prints as 2.50.
        std::printf("BG%d.png %d x %d, %.2f MB, painted in %lld ms, written in %lld ms\n", n, image.Width, image.Height,
                    static_cast<double>(std::filesystem::file_size(path, ec)) / 1e6,
                    static_cast<long long>(std::chrono::duration_cast<Ms>(painted - start).count()),
                    static_cast<long long>(std::chrono::duration_cast<Ms>(written - painted).count()));
    }
    return 0;
}
