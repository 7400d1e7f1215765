// The teaching signboards: a wooden board on a post, painted into the
// backdrop where a gesture is first needed, with a pictogram and no words,
// so a player who never read the manual sees what to do.
#pragma once

#include "Image.h"

#include <string>

namespace maps {

using toolimage::Rgb;

// A board is two tiles wide and four tall: the board itself on the upper
// two, its post on the lower two, standing on the floor below.
constexpr int SignColumns = 2;
constexpr int SignRows = 4;

// True for a gesture a board can show: drag, jump, crawl, throw, swing.
bool KnownSign(const std::string& gesture);

// The board's colour at (x, y) pixels from its top-left corner, or false
// where the board leaves the backdrop showing.
bool SignPixel(const std::string& gesture, int x, int y, Rgb& colour);

}  // namespace maps
