// The looks of the five paintings: sky and distant scenery behind the
// terrain, the terrain's materials, and the things painted into free cells
// (hazards, exits, decorations). Pure functions of world position, so the
// painting is deterministic and independent of the image's size.
#pragma once

#include "MapSource.h"
#include "Image.h"

#include <vector>

namespace maps {

// The tools' one picture type.
using toolimage::Image;
using toolimage::Rgb;

enum class Look { Forest, Pass, Cave, Dusk, Castle };

// Facts about one map that the looks need.
struct Scene {
    Look Style = Look::Forest;
    int HorizonY = 0;    // world y of the typical ground level
    int MapWidthPx = 0;  // map extent in world pixels
    int MapHeightPx = 0;
    std::vector<Chamber> Chambers;  // the castle's rooms, for their wall colours
};

Look LookOf(const std::string& style);

// A free pixel with nothing in front: sky and scenery, or the dark depth of
// a shaft out of the map (holeDepth > 0: pixels below the shaft's rim).
Rgb Backdrop(const Scene& scene, int wx, int wy, int holeDepth);

// A solid pixel of the given terrain kind, depthUp pixels below the nearest
// free pixel above it (255 when far) and depth pixels from the nearest free
// pixel in any direction.
Rgb Material(const Scene& scene, int wx, int wy, int kind, int depthUp, int depth);

// Slopes too steep to walk (45 degrees and 2-in-1): painted as rock faces.
bool Steep(int kind);

// A solid pixel on the broken side of a bottomless shaft.
Rgb ShaftSide(int wx, int wy);

// One free cell's painted thing, for cells whose source character is a
// hazard, exit or decoration. Called for free pixels only; returns false
// where the thing leaves the pixel alone. (lx, ly) is the pixel within the
// cell, group is the exit's block of cells in tiles (x0, y0, x1, y1).
bool Feature(const Scene& scene, char c, int wx, int wy, int lx, int ly, const int group[4], Rgb& colour);

// Shared helpers.
Rgb Mix(Rgb a, Rgb b, float t);
std::uint32_t Hash(int x, int y, int seed);
float Noise(float x, float y, int seed);  // smooth value noise, 0 to 1

}  // namespace maps
