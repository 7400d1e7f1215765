#include "shell/ReplayFrames.h"

#include <algorithm>
#include <chrono>

#include "kit/Kit.h"
#include "shell/StopSignals.h"

namespace shell {

namespace {

// The longest a replay waits for its images. Counted in wall time, not in
// frames: a headless or unpaced replay flips far faster than 60 a second.
constexpr std::chrono::seconds MostWaiting{10};

constexpr int CursorReach = 1 << 20;

}  // namespace

bool ReplayFrames::Begin(play::FrameInput& input) {
    if (next_ == 0) {
        // A player cannot click before the title has shown and the images
        // are ready; a recorded click can come at once, and its first play
        // frame would then stop to decode. So the run waits here, showing
        // nothing, outside the recorded frames.
        const auto giveUp = std::chrono::steady_clock::now() + MostWaiting;
        while (kit::ImagesStillLoading() > 0 && std::chrono::steady_clock::now() < giveUp) {
            kit::ClsDrawScreen();
            kit::ScreenFlip();
            if (kit::ProcessMessage() != 0) return false;
        }
    }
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
