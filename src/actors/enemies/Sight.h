// What the four-legged enemies (boar and wolf) see. Both lie two tiles long
// to the left of their reference point, so "in front" is measured from the
// middle of the body, HalfSize pixels back from X.
#pragma once

#include <cmath>

#include "play/PlayGlobals.h"

namespace actors {

// The player's distance beyond the body's middle along the facing (dir +1
// right, -1 left): positive in front, negative behind, 0 level with it.
inline float PlayerAhead(float x, int halfSize, float dir) {
    return (PlayGlobals.PlayerX - x + static_cast<float>(halfSize)) * dir;
}

// The player stands within a band one tile high around y (top edge
// included), in front of the body and nearer than sightRange sideways.
inline bool SeesPlayer(float x, float y, int halfSize, int sightRange, float dir) {
    const float py = PlayGlobals.PlayerY;
    return py >= y - static_cast<float>(halfSize) && py < y + static_cast<float>(halfSize) &&
           PlayerAhead(x, halfSize, dir) > 0.0F && std::fabs(PlayGlobals.PlayerX - x) < static_cast<float>(sightRange);
}

}  // namespace actors
