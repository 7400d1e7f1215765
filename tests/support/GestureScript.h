// Mouse gestures as a person makes them, one frame at a time, for headless
// runs of the game. A script is built from steps (hover, press at a point,
// move by steps, release, wait, tap) and played frame by frame: each frame
// the headless kit's mouse is set and the caller's frame function runs, then
// the kit flips. Steps chain from where the previous one left the cursor.
#pragma once

#include <functional>
#include <vector>

#include "play/FrameInput.h"

namespace testsupport {

// The mouse as one frame sees it.
using MouseFrame = play::Mouse;

class GestureScript {
public:
    // The cursor starts at (x, y) with these buttons held (none by default),
    // at the screen centre by default. A script that goes on from another
    // starts from that one's Current().
    explicit GestureScript(int x = 800, int y = 450, int buttons = 0);
    explicit GestureScript(MouseFrame start);

    // One frame with the cursor at (x, y), no button.
    GestureScript& Hover(int x, int y);
    // One frame with the left button down at (x, y): a press begins.
    GestureScript& Press(int x, int y);
    // `steps` frames, each moving the cursor by (dx, dy), the button as it was.
    GestureScript& MoveBy(int dx, int dy, int steps = 1);
    // Moves to (x, y) over `steps` frames in equal parts (the last frame
    // absorbs the rounding), the button as it was.
    GestureScript& MoveTo(int x, int y, int steps = 1);
    // One frame with the button up where the cursor is.
    GestureScript& Release();
    // `count` frames with nothing changed.
    GestureScript& Wait(int count);
    // A press at (x, y) held for `heldFrames` frames, then a release.
    GestureScript& Tap(int x, int y, int heldFrames = 1);

    const std::vector<MouseFrame>& Frames() const { return frames; }
    // Where the cursor is after the last step.
    MouseFrame Current() const { return current; }

    // Plays the script on the headless kit: for frame i, sets the mouse, calls
    // frame(i) and flips. Stops early when frame returns false.
    void Play(const std::function<bool(int)>& frame) const;

private:
    void Push();

    MouseFrame current;
    std::vector<MouseFrame> frames;
};

}  // namespace testsupport
