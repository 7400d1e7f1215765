// Everything the game takes from the player in one frame, as one record.
//
// The shell reads it once at the top of every frame and hands it down: the
// menus, the pause key, the ninja's gestures and the heads-up cursor all read
// this record and never the devices, and the ninja's tap timing reads its
// clock, never the wall clock. A recording is these records written out; a
// replay feeds them back in instead of the kit's, and nothing else changes.
#pragma once

namespace play {

// The mouse of one frame, as the record below holds it; the tools and tests
// that script or steer the mouse pass it as one value.
struct Mouse {
    int X = 0;  // cursor in the 1600 x 900 logical screen
    int Y = 0;
    int Buttons = 0;  // kit::MouseLeft | kit::MouseRight | kit::MouseMiddle

    bool operator==(const Mouse&) const = default;
};

struct FrameInput {
    int MouseX = 0;  // cursor in the 1600 x 900 logical screen
    int MouseY = 0;
    int Buttons = 0;      // kit::MouseLeft | kit::MouseRight | kit::MouseMiddle
    bool Escape = false;  // the Escape key is down
    bool Close = false;   // the window was closed after this frame was shown
    int Clock = 0;        // kit::GetNowCount() at the top of the frame, milliseconds

    bool operator==(const FrameInput&) const = default;

    void SetPointer(const play::Mouse& mouse) {
        MouseX = mouse.X;
        MouseY = mouse.Y;
        Buttons = mouse.Buttons;
    }
};

// The buttons a record can hold; the kit reports no others.
constexpr int AllButtons = 7;

// The mouse, Escape and the millisecond count as the kit reports them now.
// Close is left false: the window's messages are pumped after the flip.
FrameInput ReadFrameInput();

}  // namespace play
