/*
 * Samples mouse, Escape and clock through the kit into one record, masking off button bits outside
 * AllButtons.
 */
#include "play/FrameInput.h"

#include "kit/Kit.h"

namespace play {

FrameInput ReadFrameInput() {
    FrameInput input;
    kit::GetMousePoint(&input.MouseX, &input.MouseY);
    input.Buttons = kit::GetMouseInput() & AllButtons;
    input.Escape = kit::CheckHitKey(kit::KeyEscape) != 0;
    input.Clock = kit::GetNowCount();
    return input;
}

}  // namespace play
