/*
 * Records a mouse gesture as a list of frames and plays it back on the headless kit. Each step
 * changes the current state and stores a copy per frame, so steps build on one another and can be
 * chained. Play does not alter the script, so it can be run again.
 */
#include "GestureScript.h"

#include "kit/Headless.h"
#include "kit/Kit.h"

namespace testsupport {

GestureScript::GestureScript(int x, int y, int buttons) : current{x, y, buttons} {}

GestureScript::GestureScript(MouseFrame start) : current(start) {}

void GestureScript::Push() { frames.push_back(current); }

GestureScript& GestureScript::Hover(int x, int y) {
    current = {x, y, 0};
    Push();
    return *this;
}

GestureScript& GestureScript::Press(int x, int y) {
    current = {x, y, kit::MouseLeft};
    Push();
    return *this;
}

GestureScript& GestureScript::MoveBy(int dx, int dy, int steps) {
    for (int i = 0; i < steps; ++i) {
        current.X += dx;
        current.Y += dy;
        Push();
    }
    return *this;
}

GestureScript& GestureScript::MoveTo(int x, int y, int steps) {
    // The start is kept because current changes in the loop, and each position is measured from
    // the start.
    const int startX = current.X;
    const int startY = current.Y;
    if (steps < 1) {
        steps = 1;
    }
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the rounding from adding up: from 0 to 10 in 3 steps
        // gives 3, 6 and 10.
        current.X = startX + (x - startX) * i / steps;
        current.Y = startY + (y - startY) * i / steps;
        Push();
    }
    return *this;
}

GestureScript& GestureScript::Release() {
    current.Buttons = 0;
    Push();
    return *this;
}

GestureScript& GestureScript::Wait(int count) {
    for (int i = 0; i < count; ++i) {
        Push();
    }
    return *this;
}

GestureScript& GestureScript::Tap(int x, int y, int heldFrames) {
    Press(x, y);
    // Press has already recorded the first held frame. Three held frames therefore make four in
    // all, the release included; a count below 1 still gives one.
    Wait(heldFrames - 1);
    return Release();
}

void GestureScript::Play(const std::function<bool(int)>& frame) const {
    for (size_t i = 0; i < frames.size(); ++i) {
        const MouseFrame& m = frames[i];
        kit::headless::SetMouse(m.X, m.Y, m.Buttons);
        const bool goOn = frame(static_cast<int>(i));
        // Flips before looking at the answer, so the frame that ends the run is completed too.
        kit::ScreenFlip();
        if (!goOn) {
            return;
        }
    }
}

}  // namespace testsupport
