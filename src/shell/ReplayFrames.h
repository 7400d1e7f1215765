// Frames from a recording, one record per frame, whatever the devices do.
// The window's messages are still pumped, so whoever watches a replay can
// close it; Escape and the mouse of the watcher change nothing.
#pragma once

#include <cstddef>

#include "replay/Replay.h"
#include "shell/FrameSource.h"

namespace shell {

class ReplayFrames : public FrameSource {
public:
    explicit ReplayFrames(const replay::Replay& replay) : replay_(replay) {}

    bool Begin(play::FrameInput& input) override;
    bool End(play::FrameInput& input) override;

    // Records not yet played: more than 0 at the end means the run ended
    // sooner than when it was recorded.
    size_t Unread() const { return replay_.Frames.size() - next_; }

private:
    const replay::Replay& replay_;
    size_t next_ = 0;
};

}  // namespace shell
