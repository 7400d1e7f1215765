/*
 * Collects the .txt files directly inside a directory, sorts their paths and parses each in turn,
 * returning those that parse in path order.
 */
#include "MapSources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace pilot {

std::vector<maps::MapSource> ReadMapSources(const std::string& directory) {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().extension() == ".txt") {
            paths.push_back(entry.path());
        }
    }
    std::sort(paths.begin(), paths.end());  // the same order on every file system
    std::vector<maps::MapSource> sources;
    for (const auto& path : paths) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string problem;
        // A file that cannot be opened reaches the parser as empty text.
        std::optional<maps::MapSource> source = maps::ParseMapSource(text.str(), path.filename().string(), &problem);
        if (source) {
            sources.push_back(std::move(*source));
        }
    }
    return sources;
}

}  // namespace pilot
