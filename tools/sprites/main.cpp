// vaskorel-sprites: draws every sprite sheet of the game from its readable
// source and writes the catalogue's BMP files, plus a labelled contact sheet
// for review.
//
//   vaskorel-sprites SOURCE_DIR GRAPHICS_DIR [CONTACT_PNG] [--only FILE.txt] [--draft]
//
// --only draws one sheet; --draft clips frames that overflow instead of
// failing, for quick looks while posing.
// SOURCE_DIR/sheets.txt lists the sheet sources in catalogue order. Exit 0
// when every sheet was written, 1 on a bad source or a write failure (the
// message names the file and line), 2 on bad usage.
#include "BmpFile.h"
#include "ContactSheet.h"
#include "PngFile.h"
#include "SheetRender.h"
#include "SheetSource.h"
#include "ToolArguments.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int ContactWidth = 1640;

std::vector<std::string> ReadList(const std::string& path, bool* ok) {
    std::ifstream in(path);
    *ok = static_cast<bool>(in);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string w;
        if (words >> w && w[0] != '#') names.push_back(w);
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Draws every sprite sheet from its source, and a contact sheet for review.", "vaskorel-sprites");
    std::string sourceDir, graphicsDir, contactPng, only;
    bool draft = false;
    app.add_option("SOURCE_DIR", sourceDir, "The sheet sources, listed in SOURCE_DIR/sheets.txt")->required();
    app.add_option("GRAPHICS_DIR", graphicsDir, "Where the BMP sheets go")->required();
    app.add_option("CONTACT_PNG", contactPng, "The contact sheet to write");
    app.add_option("--only", only, "Draw only this sheet source (FILE.txt)");
    app.add_flag("--draft", draft, "Clip frames that overflow instead of failing");
    if (const std::optional<int> status = tools::ParseArguments(app, argc, argv)) return *status;
    bool listed = false;
    const std::vector<std::string> sources = ReadList(sourceDir + "/sheets.txt", &listed);
    if (!listed) {
        std::fprintf(stderr, "%s/sheets.txt: cannot read\n", sourceDir.c_str());
        return 1;
    }
    std::vector<sprites::ContactEntry> contact;
    for (const std::string& name : sources) {
        if (!only.empty() && name != only) continue;
        sprites::Sheet sheet;
        sprites::Image image;
        std::vector<sprites::Image> frames;
        std::string error;
        if (!sprites::LoadSheet(sourceDir + "/" + name, &sheet, &error) ||
            !sprites::RenderSheet(sheet, &image, &frames, &error, draft) ||
            !toolimage::WriteBmp(graphicsDir + "/" + sheet.File, image, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        sprites::ContactEntry entry;
        entry.Title = sheet.File + "  " + std::to_string(sheet.FrameWidth) + "x" + std::to_string(sheet.FrameHeight) +
                      (sheet.Title.empty() ? "" : "  " + sheet.Title);
        for (const sprites::Pose& pose : sheet.Poses) {
            entry.Frames.push_back(frames[static_cast<size_t>(pose.Index)]);
            entry.Labels.push_back(std::to_string(pose.Index) + " " + pose.Label);
        }
        contact.push_back(std::move(entry));
    }
    if (!contactPng.empty()) {
        std::string error;
        if (!toolimage::WritePng(contactPng, sprites::MakeContactSheet(contact, ContactWidth), &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
