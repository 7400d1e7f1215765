// The moves both pilots make alike with the mouse: a stop, the return to the
// right for a new drag, and the frames of a star's flick and of a sword's tap.
// Each is a function of the cursor and the gesture's frame count, so the
// expert and the novice differ only in when and how well they choose them.
#pragma once

#include "Pilot.h"

namespace pilot {

class Gestures {
public:
    static constexpr int Right = 1580;  // where each drag starts on screen
    static constexpr int Home = 600;
    static constexpr int FlickLength = 140;  // past the 120-pixel circle in one move
    static constexpr int TapFrames = 2;      // let go, press, let go
    static constexpr int ThrowFrames = 3;    // to the centre, press, out of the circle

    // A still press outside the circle is a drag of nothing: the ninja stops
    // dead instead of coasting on. Inside the circle it would aim, so the
    // cursor lets go and moves out first. A new drag follows.
    static void Hold(Mouse& cursor, int& rearm);
    // One frame of letting go, coming back to the right and pressing again;
    // false once rearm has run out and the drag goes on.
    static bool Rearming(Mouse& cursor, int& rearm);
    // Starts a tap: the cursor lets go where the press will come, so the
    // press drags nothing.
    static void BeginTap(Mouse& cursor, int& gesture, bool& tap);
    // One frame of a tap or a throw in progress (gesture counts down to 0);
    // the flick leaves the circle at (flickX, flickY).
    static void PlayOut(Mouse& cursor, int& gesture, bool tap, int flickX, int flickY, int& rearm);
};

}  // namespace pilot
