// Frames from the kit's devices: the mouse, Escape, the millisecond count and
// the window, as a person plays. With a recorder, every frame's input is also
// written out once the frame is over.
#pragma once

#include "replay/ReplayWriter.h"
#include "shell/FrameSource.h"

namespace shell {

class KitFrames : public FrameSource {
public:
    explicit KitFrames(replay::ReplayWriter* recorder = nullptr) : recorder_(recorder) {}

    bool Begin(play::FrameInput& input) override;
    bool End(play::FrameInput& input) override;

private:
    replay::ReplayWriter* recorder_;
};

}  // namespace shell
