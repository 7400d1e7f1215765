/*
 * Reads the devices at the top of a frame but records the input at its end, once Close is known.
 */
#include "shell/KitFrames.h"

#include "kit/Kit.h"

namespace shell {

bool KitFrames::Begin(play::FrameInput& input) {
    input = play::ReadFrameInput();
    return true;
}

bool KitFrames::End(play::FrameInput& input) {
    input.Close = kit::ProcessMessage() != 0;
    if (recorder_ != nullptr) recorder_->Append(input);
    return input.Close;
}

}  // namespace shell
