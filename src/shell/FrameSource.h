// Where the frame loop gets each frame's input: the kit's devices (playing,
// and recording when asked) or a replay file. The loop itself does not know
// which; that is all recording and replaying change.
#pragma once

#include "play/FrameInput.h"

namespace shell {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The input of the next frame, read once at its top. False when there is
    // none (a replay has run out): the loop then ends without drawing.
    virtual bool Begin(play::FrameInput& input) = 0;
    // After the frame is shown: pumps the window's messages and sets
    // input.Close when the window was closed. Returns input.Close.
    virtual bool End(play::FrameInput& input) = 0;
};

}  // namespace shell
