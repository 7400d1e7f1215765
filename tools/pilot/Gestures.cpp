#include "Gestures.h"

#include <cstdint>

#include "actors/player/Ninja.h"
#include "kit/Kit.h"

namespace pilot {

namespace {

constexpr int TapX = 1200;  // outside the circle, level with the ninja

}  // namespace

void Gestures::Hold(Mouse& cursor, int& rearm) {
    const int64_t ex = cursor.X - Ninja::CentreX;
    const int64_t ey = cursor.Y - Ninja::CentreY;
    if (ex * ex + ey * ey < 150 * 150) {
        cursor.Buttons = 0;
        cursor.X = TapX;
        cursor.Y = Ninja::CentreY;
    } else {
        cursor.Buttons = kit::MouseLeft;
    }
    rearm = 3;
}

bool Gestures::Rearming(Mouse& cursor, int& rearm) {
    cursor.Buttons = kit::MouseLeft;
    if (rearm <= 0) {
        return false;
    }
    --rearm;
    if (rearm == 2) {
        cursor.Buttons = 0;
    } else if (rearm == 1) {
        cursor.Buttons = 0;
        cursor.X = Right;
        cursor.Y = Home;
    }
    return true;
}

void Gestures::BeginTap(Mouse& cursor, int& gesture, bool& tap) {
    tap = true;
    gesture = TapFrames;
    cursor.Buttons = 0;
    cursor.X = TapX;
    cursor.Y = Ninja::CentreY;
}

void Gestures::PlayOut(Mouse& cursor, int& gesture, bool tap, int flickX, int flickY, int& rearm) {
    --gesture;
    if (tap) {
        // Press outside the circle without moving, release a frame later:
        // the shortest tap there is.
        cursor.Buttons = gesture == 1 ? kit::MouseLeft : 0;
        cursor.X = TapX;
        cursor.Y = Ninja::CentreY;
    } else if (gesture == 2) {
        cursor.Buttons = 0;
        cursor.X = Ninja::CentreX;
        cursor.Y = Ninja::CentreY;
    } else if (gesture == 1) {
        cursor.Buttons = kit::MouseLeft;  // pressed inside the circle: aiming
    } else {
        cursor.X = flickX;  // out of the circle in one move: the star flies this way
        cursor.Y = flickY;
    }
    if (gesture == 0) {
        rearm = 3;  // let go, come back to the right and press again
    }
}

}  // namespace pilot
