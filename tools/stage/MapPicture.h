// `vaskorel-stage render`: a review picture of one map.
#pragma once

#include "Canvas.h"
#include "Checks.h"

namespace stagetool {

// Pixels per tile for a map of this size: 32, or less for large maps so the
// picture stays within 16384 pixels a side and about 24 million pixels.
int RenderScale(int width, int height);

// Where the map's top-left corner sits in the picture (below the title strip).
constexpr int TitleStrip = 14;

// Draws the map: free space, kind-1 cells tinted, every solid tile filled
// and outlined from its tile shape, a grid every 10 cells with its indices,
// the start cell, and each mover and event code as a labelled marker. With
// an underlay (the map's extent at this scale, see Underlay.h) the free
// space and the solid tiles show it, and the tiles are only outlined.
Canvas RenderMap(const MapUnderCheck& map, const Canvas* underlay = nullptr);

}  // namespace stagetool
