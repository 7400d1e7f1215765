// The map's painted background brought to a render's scale, so `render` can
// draw the map over the picture the player will see.
#pragma once

#include "Canvas.h"
#include "Checks.h"

#include <string>

namespace stagetool {

// Reads the background PNG and samples it through the map's background
// origin (or stretched over the map, for map index 3) into a picture of the
// map's extent at RenderScale pixels per tile. Places the painting does not
// cover come out white, as the game would show them. False with *reason when
// the PNG cannot be read.
bool PaintedUnderlay(const MapUnderCheck& map, const std::string& png, Canvas& out, std::string* reason);

}  // namespace stagetool
