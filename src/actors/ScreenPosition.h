// Where a world point lands on the screen, and the small timer helper the
// actors share. The camera is the play-wide CameraX, CameraY.
#pragma once

#include <climits>
#include <cmath>

#include "play/PlayGlobals.h"

namespace actors {

// A screen coordinate from a world coordinate minus the camera, truncated
// toward zero. Far-off or broken positions are pinned inside the int range
// (NaN gives 0) so the conversion stays defined; they are off screen anyway.
inline int ScreenCoord(float relative) {
    constexpr float Limit = 1073741824.0F;  // 2^30
    if (std::isnan(relative)) {
        return 0;
    }
    if (relative > Limit) {
        return INT_MAX / 2;
    }
    if (relative < -Limit) {
        return INT_MIN / 2;
    }
    return static_cast<int>(relative);
}

// Screen x and y of a world point under the current camera.
inline int ScreenX(float x) { return ScreenCoord(x - PlayGlobals.CameraX); }
inline int ScreenY(float y) { return ScreenCoord(y - PlayGlobals.CameraY); }

// Counts a pose timer down by one frame. The pose timers run on below zero
// for as long as nothing sets them again; they stop at INT_MIN rather than
// overflow.
inline void CountDown(int& timer) {
    if (timer > INT_MIN) {
        --timer;
    }
}

}  // namespace actors
