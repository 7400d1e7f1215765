/*
 * Reads live input at the top of a frame and records it only at the end, once Close is settled, so
 * the closing frame is recorded too.
 */
#include "shell/KitFrames.h"

#include "kit/Kit.h"
#include "shell/StopSignals.h"

namespace shell {

bool KitFrames::Begin(play::FrameInput& input) {
    input = play::ReadFrameInput();
    return true;
}

bool KitFrames::End(play::FrameInput& input) {
    input.Close = kit::ProcessMessage() != 0 || StopRequested();
    if (recorder_ != nullptr) {
        recorder_->Append(input);
        std::string failure;
        if (recorder_->TakeFailure(failure) && sayFailure_) sayFailure_(failure);
    }
    return input.Close;
}

}  // namespace shell
