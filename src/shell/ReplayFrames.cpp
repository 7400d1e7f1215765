#include "shell/ReplayFrames.h"

#include "kit/Kit.h"

namespace shell {

namespace {

// Frames shown at most while a replay waits for its images (ten seconds).
constexpr int MostWaitingFrames = 600;

}  // namespace

bool ReplayFrames::Begin(play::FrameInput& input) {
    if (next_ == 0) {
        // A player cannot click before the title has shown and the images
        // are ready; a recorded click can come at once, and its first play
        // frame would then stop to decode. So the run waits here, showing
        // nothing, outside the recorded frames.
        for (int frame = 0; frame < MostWaitingFrames && kit::ImagesStillLoading() > 0; ++frame) {
            kit::ClsDrawScreen();
            kit::ScreenFlip();
            if (kit::ProcessMessage() != 0) return false;
        }
    }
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
