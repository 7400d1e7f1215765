#include "shell/ReplayFrames.h"

#include <algorithm>

#include "kit/Kit.h"
#include "shell/StopSignals.h"

namespace shell {

namespace {

constexpr int CursorReach = 1 << 20;

}  // namespace

bool ReplayFrames::Begin(play::FrameInput& input) {
    if (next_ >= replay_.Frames.size()) return false;
    input = replay_.Frames[next_++];
    // A file can carry any int; a device gives a point on or near the
    // screen, and the game's arithmetic (squared distances in 64 bits) is
    // made for those. A million pixels either way changes no real run.
    input.MouseX = std::clamp(input.MouseX, -CursorReach, CursorReach);
    input.MouseY = std::clamp(input.MouseY, -CursorReach, CursorReach);
    return true;
}

bool ReplayFrames::End(play::FrameInput& input) {
    // The recorded close ends the run where it ended; a close of this
    // window ends the watching.
    const bool watcherClosed = kit::ProcessMessage() != 0 || StopRequested();
    return input.Close || watcherClosed;
}

}  // namespace shell
