// A recorded run: the random seed it started from and the input of every
// frame, in order. Hard mode or not is not stored: it is the title-menu click
// in the input itself.
#pragma once

#include <cstdint>
#include <vector>

#include "play/FrameInput.h"

namespace replay {

struct Replay {
    uint64_t Seed = 0;
    std::vector<play::FrameInput> Frames;
    // Read from a recording the game never closed: Frames are its whole
    // frames, a partly written last one dropped.
    bool Unfinished = false;
};

}  // namespace replay
