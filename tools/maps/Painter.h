// Paints a map's background from its terrain grid.
//
// The game draws no tiles: the terrain the ninja collides with is visible
// only through the background. So every solid kind is painted in its exact
// collision outline, placed through the background origin of its map, with a
// dark ink edge along every outline and free space kept light beside it.
// The lowest bit of every pixel's blue marks solid (1) or free (0), invisible
// in play, so a test can compare the painting with the collision exactly.
#pragma once

#include "MapSource.h"
#include "Image.h"

namespace maps {

// The tools' one picture type.
using toolimage::Image;
using toolimage::Rgb;

// The background of map number 1 to 5 (5 is the castle, shared by maps 5 to
// 7), painted from the source that makes that map. Deterministic.
Image PaintBackground(const MapSource& source, int number);

// Largest colour brightness an outline pixel may have, and the smallest a
// free pixel beside an outline may have.
constexpr int InkBrightnessMax = 44;
constexpr int FreeBrightnessMin = 64;

// Brightness used for those two limits: (299 R + 587 G + 114 B) / 1000.
int Brightness(Rgb c);

}  // namespace maps
