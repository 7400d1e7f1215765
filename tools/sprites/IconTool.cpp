// vaskorel-icons: draws the desktop icon at every size from the frame of the
// player's sheet that content-src/sprites/icon.txt names.
//
//   vaskorel-icons SOURCE_DIR ICON_DIR
//
// Writes ICON_DIR/hicolor/NxN/apps/vaskorel.png for each size. Exit 0 when
// every icon was written, 1 on a bad source or a write failure, 2 on bad
// usage.
#include "Icon.h"
#include "SheetRender.h"
#include "SheetSource.h"
#include "ToolArguments.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What icon.txt may set. An empty SheetFile, a Frame of -1 and empty Sizes mark values not given
// yet, and ReadIconSource insists on all three; Scale and Margin may be left out and keep these
// defaults.
struct IconSource {
    std::string SheetFile;
    int Frame = -1;
    float Scale = 1;
    float Margin = 0;
    std::vector<int> Sizes;
};

// Reads one key and its value per line, skipping blank lines and those whose first word starts
// with '#'. An unknown key or a bad value stops the reading with the file and line number in
// error, and source may then be partly filled.
bool ReadIconSource(const std::string& path, IconSource* source, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#') continue;
        bool ok = true;
        if (key == "sheet")
            ok = static_cast<bool>(words >> source->SheetFile);
        else if (key == "frame")
            ok = static_cast<bool>(words >> source->Frame);
        else if (key == "scale")
            ok = static_cast<bool>(words >> source->Scale) && source->Scale > 0;
        else if (key == "margin")
            ok = static_cast<bool>(words >> source->Margin) && source->Margin >= 0;
        else if (key == "sizes") {
            // The loop ends at the first word that is not a number, and eof() tells the two
            // endings apart: "16 32" reaches the end of the line and passes, while "16 32 x" stops
            // before the x and fails. A second sizes line adds to the first.
            for (int size; words >> size;) source->Sizes.push_back(size);
            ok = !source->Sizes.empty() && words.eof();
        } else
            ok = false;
        if (!ok) {
            *error = path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    // Checked after the whole file, since the keys may come in any order. This also turns away a
    // negative frame number, which the line check lets through.
    if (source->SheetFile.empty() || source->Frame < 0 || source->Sizes.empty()) {
        *error = path + ": needs sheet, frame and sizes";
        return false;
    }
    return true;
}

// Everything that depends on the sources is read, checked and rendered before the first directory
// is made, so a bad source writes nothing. A failed write stops the loop, but icons of earlier
// sizes stay on disk.
bool WriteIcons(const std::string& sourceDir, const std::string& iconDir, std::string* error) {
    IconSource source;
    if (!ReadIconSource(sourceDir + "/icon.txt", &source, error)) return false;
    sprites::Sheet sheet;
    if (!sprites::LoadSheet(sourceDir + "/" + source.SheetFile, &sheet, error)) return false;
    sheet = sprites::ScaledSheet(sheet, source.Scale);
    // Points into sheet.Poses, so it is looked up only after the scaled sheet has replaced the
    // original; assigning to sheet later could leave it dangling. If several poses share the
    // index, the last one wins.
    const sprites::Pose* pose = nullptr;
    for (const sprites::Pose& candidate : sheet.Poses)
        if (candidate.Index == source.Frame) pose = &candidate;
    if (pose == nullptr) {
        *error = source.SheetFile + " has no frame " + std::to_string(source.Frame);
        return false;
    }
    sprites::Image frame;
    if (!sprites::RenderPose(sheet, *pose, &frame, error)) return false;
    for (const int size : source.Sizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(iconDir) / "hicolor" / name / "apps";
        // Taking an error code keeps create_directories from throwing. The code is not examined;
        // success is judged by WriteIcon below.
        std::error_code made;
        std::filesystem::create_directories(dir, made);
        if (!sprites::WriteIcon((dir / "vaskorel.png").string(), sprites::MakeIcon(frame, size, source.Margin), error))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Draws the desktop icon at every size from the player's sheet.", "vaskorel-icons");
    std::string sourceDir, iconDir;
    app.add_option("SOURCE_DIR", sourceDir, "The sprite sources, with icon.txt")->required();
    app.add_option("ICON_DIR", iconDir, "Where hicolor/NxN/apps/vaskorel.png go")->required();
    // A status from ParseArguments ends the program at once, before any source is read; an empty
    // result means carry on.
    if (const std::optional<int> status = tools::ParseArguments(app, argc, argv)) return *status;
    std::string error;
    if (!WriteIcons(sourceDir, iconDir, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
