// Small pieces of motion and drawing that every actor shares.
#pragma once

#include <climits>
#include <cmath>

namespace actors {

constexpr float Gravity = 1.5F;        // pixels per frame, per frame
constexpr float MaxFallSpeed = 20.0F;  // pixels per frame

// The standard gravity rule: accelerate until the fall speed reaches 20, then
// hold it there. Vy is tested before AccelY is added, so one frame runs at 21.
inline void ApplyGravity(float& vy, float& accelY) {
    if (vy < MaxFallSpeed) {
        accelY = Gravity;
    } else {
        accelY = 0.0F;
        vy = MaxFallSpeed;
    }
}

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

// Counts a pose timer down by one frame. The pose timers run on below zero
// for as long as nothing sets them again; they stop at INT_MIN rather than
// overflow.
inline void CountDown(int& timer) {
    if (timer > INT_MIN) {
        --timer;
    }
}

}  // namespace actors
