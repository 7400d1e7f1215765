// The capsule shapes several actor classes share, written once. Each takes
// the reference point and returns the capsule with the given radius.
#pragma once

#include <cstdint>

#include "actors/Capsule.h"

namespace actors {

// A disc around (x, y): ends one pixel apart. Crow and both enemy projectiles.
inline Capsule Disc(float x, float y, int32_t radius) { return Capsule{x, y, radius, x, y + 1.0F}; }

// A body two tiles tall standing on (x, y): samurai and enemy ninja.
inline Capsule Upright(float x, float y, int halfSize, int32_t radius) {
    return Capsule{x, y, radius, x - 0.0F, y - static_cast<float>(2 * halfSize - 1)};
}

// A body two tiles long lying to the left of (x, y): boar and wolf.
inline Capsule Lying(float x, float y, int halfSize, int32_t radius) {
    return Capsule{x, y, radius, x - static_cast<float>(2 * halfSize - 1), y - 0.0F};
}

}  // namespace actors
