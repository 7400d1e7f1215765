#include "shell/ReplayFrames.h"

#include "kit/Kit.h"

namespace shell {

bool ReplayFrames::Begin(play::FrameInput& input) {
    if (next_ >= replay_.Frames.size()) return false;
    input = replay_.Frames[next_++];
    return true;
}

bool ReplayFrames::End(play::FrameInput& input) {
    // The recorded close ends the run where it ended; a close of this
    // window ends the watching.
    const bool watcherClosed = kit::ProcessMessage() != 0;
    return input.Close || watcherClosed;
}

}  // namespace shell
