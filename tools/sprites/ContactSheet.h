// The reviewer's contact sheet: every drawn frame of every sheet at game
// scale on mid-grey, each labelled with its index and role, so the art can be
// judged without running the game.
#pragma once

#include "Image.h"

#include <string>
#include <vector>

namespace sprites {

// The tools' one picture type.
using toolimage::Image;
using toolimage::Rgb;

struct ContactEntry {
    std::string Title;                // one heading per sheet
    std::vector<Image> Frames;        // frames shown, in order
    std::vector<std::string> Labels;  // one per frame
};

// Lays the entries out in rows no wider than width pixels.
Image MakeContactSheet(const std::vector<ContactEntry>& entries, int width);

// Draws text in the built-in 5 x 7 capital font, each dot scale pixels wide.
// Returns the width drawn. Characters it lacks draw as blanks.
int DrawText(Image& image, int x, int y, const std::string& text, Rgb colour, int scale);

}  // namespace sprites
