// A scratch content root holding maps laid out as the game reads them, for
// the stage tests.
#pragma once

#include "TempTree.h"

#include <string>

namespace stagetest {

// A map directory under a scratch content root, as the game lays it out.
class MapFiles {
public:
    explicit MapFiles(int mapIndex = 0) : Directory("stage/01/map/0" + std::to_string(mapIndex + 1)) {}
    void Header(const std::string& text) const { Dir.Write(Directory + "/info.ini", text); }
    void Size(int width, int height) const {
        Header("[header]\nwidth=" + std::to_string(width) + "\nheight=" + std::to_string(height) + "\n");
    }
    void Grid(const char* file, const std::string& text) const { Dir.Write(Directory + "/" + file, text); }
    void AllGrids(const std::string& terrain, const std::string& event, const std::string& mover) const {
        Grid("Terrain.csv", terrain);
        Grid("Event.csv", event);
        Grid("Mover.csv", mover);
    }
    std::string Root() const { return Dir.Path(); }
    std::string Path() const { return Dir.Path(Directory); }

private:
    testsupport::TempTree Dir{"stage"};
    std::string Directory;
};

// Rows of `width` copies of `value`, each line ended.
inline std::string Filled(int width, int height, const std::string& value) {
    std::string text;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) text += (column ? "," : "") + value;
        text += "\n";
    }
    return text;
}

}  // namespace stagetest
