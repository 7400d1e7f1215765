// Frames from the kit's devices: the mouse, Escape, the millisecond count and
// the window, as a person plays. With a recorder, every frame's input is also
// written out once the frame is over, and a write failure is said once, at
// once, through `sayFailure`; the game plays on without recording. A stop
// signal reads as the window closed.
#pragma once

#include <functional>
#include <string>

#include "replay/ReplayWriter.h"
#include "shell/FrameSource.h"

namespace shell {

class KitFrames : public FrameSource {
public:
    explicit KitFrames(replay::ReplayWriter* recorder = nullptr,
                       std::function<void(const std::string&)> sayFailure = nullptr)
        : recorder_(recorder), sayFailure_(std::move(sayFailure)) {}

    bool Begin(play::FrameInput& input) override;
    bool End(play::FrameInput& input) override;

private:
    replay::ReplayWriter* recorder_;
    std::function<void(const std::string&)> sayFailure_;
};

}  // namespace shell
