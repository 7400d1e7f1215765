// The game's desktop icon, drawn from a frame of the player's sprite sheet.
//
// The sheet is scaled up before drawing, so the large icons get crisp
// outlines of their own rather than blown-up pixels; each icon size is then
// filtered down from that one big frame, with the game's black colour key
// becoming real transparency at soft edges.
#pragma once

#include "Image.h"
#include "SheetSource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sprites {

// Square picture with straight (not premultiplied) alpha, RGBA bytes row by row.
struct IconImage {
    int Size = 0;
    std::vector<uint8_t> Pixels;
};

// The same sheet with every length (frame, bones, shapes, outlines, poses)
// multiplied by factor; angles stay.
Sheet ScaledSheet(const Sheet& sheet, float factor);

// The painted part of a keyed frame, centred in a square with margin (a
// fraction of the painted size) on every side, filtered down to size pixels.
IconImage MakeIcon(const Image& frame, int size, float margin);

// Writes the icon as an RGBA PNG; false with a reason on failure.
bool WriteIcon(const std::string& path, const IconImage& icon, std::string* error);

}  // namespace sprites
