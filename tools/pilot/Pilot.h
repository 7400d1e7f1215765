// A player made of code: from what the World shows, it chooses the mouse for
// the next frame, using only the gestures a person has (drag, jump and prone
// strokes, the aimed star flick, the sword tap). It drags to the right, jumps
// at walls, steps, steep slopes, gaps and hazards, crawls under low ceilings,
// and, when enemies are allowed, stops to throw stars at whatever comes near
// and swings the sword at whatever comes close. It reads the world only; the
// mouse it returns goes through the same input path as a person's.
#pragma once

#include <utility>

class Object;
class World;

namespace pilot {

// The mouse of one frame, in logical screen pixels.
struct Mouse {
    int X = 0;
    int Y = 0;
    int Buttons = 0;
};

class Pilot {
public:
    // fight: attack enemies (false crosses the terrain alone, for maps whose
    // enemies were removed). jumpGaps: jump over every gap two rows deep (for
    // maps with an exit; the boss map is entered down a shaft).
    Pilot(bool fight, bool jumpGaps) : Fight(fight), JumpGaps(jumpGaps) {}

    // The mouse for the next frame, from the world after the last one.
    Mouse Steer(const World& world);
    // Forget any gesture in progress: a new World or a new map was entered.
    // Each death on the same map makes the pilot more patient: it stops for
    // enemies farther off and shoots from farther away, so a continue does
    // not replay the same mistake.
    void Restart(int caution = 0);
    // A 45-degree or 2-in-1 face touched while walking, not jumping: the
    // ninja would bounce at its foot. Those faces belong only where a jump
    // is meant. (A steep face falling away ahead is a drop, not a climb.)
    // Call once per frame; returns the cell, or column -1.
    std::pair<int, int> SteepFaceWhileWalking(const World& world);

private:
    void Walk(const World& world);
    bool Attack(const World& world);
    const Object* Target(const World& world) const;
    void Aim(float dx, float dy);
    void Hold();

    bool Fight;
    bool JumpGaps;
    Mouse Cursor;
    int Strokes = 0;
    int Rearm = 0;
    int AirSpeed = 16;
    int Gesture = 0;  // frames left of a throw or a tap in progress
    int FlickX = 0;   // where the throw's cursor leaves the circle
    int FlickY = 0;
    bool Tap = false;
    bool Started = false;
    bool Jumping = false;
    int GroundedFrames = 0;
    float HoldDistance = 420.0F;  // an enemy this near stops the walk
    float StarReach = 750.0F;     // enemies this far ahead draw stars
};

}  // namespace pilot
