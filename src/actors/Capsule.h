// The one hit shape of actors and weapons: every point within Radius of the
// segment from end A to end B. A capsule whose ends lie a pixel apart serves
// as a circle. Passed by value to the overlap tests.
#pragma once

#include <cstdint>

struct Capsule {
    float AX = 0.0F;  // end A, world pixels
    float AY = 0.0F;
    int32_t Radius = 0;  // pixels; squared in integers before any comparison
    float BX = 0.0F;     // end B, world pixels
    float BY = 0.0F;
};
