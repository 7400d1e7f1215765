// A player made of code with a person's limits, for measuring how hard the
// maps are for someone new to them. It makes the expert pilot's gestures
// (drags, jump and prone strokes, the aimed star flick, the sword tap)
// through the same input path, but it decides on the world as it was a
// reaction time ago, sees only the screen, aims and sizes its strokes with
// random error, sometimes pauses before acting, and learns only by dying:
// each death on a map makes it more cautious there. The traits say how much
// of each; the seed makes a run reproducible.
#pragma once

#include <cstdint>
#include <vector>

#include "Glimpse.h"
#include "Hand.h"
#include "NoviceTraits.h"
#include "Pilot.h"

class World;

namespace pilot {

class Ground;

class Novice {
public:
    // jumpGaps as for the expert: false on the map entered down a shaft.
    Novice(const NoviceTraits& traits, uint64_t seed, bool jumpGaps);

    // Looks at the world after the last frame and returns the mouse for the
    // next one, decided on what it saw ReactionFrames calls ago.
    Mouse Steer(const World& world);
    // A new attempt (a continue) or a new map: forgets what it saw and any
    // gesture in progress; deaths so far on this map set its caution.
    void Restart(int deaths);
    // A new map: gaps are jumped, or not (the boss's shaft).
    void JumpGaps(bool jump) { Gaps = jump; }

private:
    const Glimpse& Seen() const;
    bool Attack(const Glimpse& seen, const Ground& ground);
    const SeenActor* Target(const Glimpse& seen, const Ground& ground) const;
    void Walk(const Glimpse& seen, const Ground& ground);
    void StartDrag();
    void Hold();
    void Throw(float dx, float dy);
    bool Pause();

    NoviceTraits Traits;
    Hand Noise;
    bool Gaps;
    std::vector<Glimpse> Memory;  // a ring of the last ReactionFrames + 1 glimpses
    int Taken = 0;                // glimpses taken since the last restart
    Mouse Cursor;
    int Rearm = 0;       // frames of letting go and coming back for a new drag
    int Waiting = 0;     // frames of a pause left
    bool Paused = false; // the decision now being made has had its pause
    int Strokes = 0;     // frames left of a jump's downward stroke
    int StrokeDy = 0;    // pixels per frame of that stroke
    int InAir = 0;       // frames the hand still drifts for a jump it made
    int AirSpeed = 16;   // pixels per frame of that drift
    int DragSpeed = 16;  // pixels per frame of the current drag
    int DragEnd = 900;   // where on screen the current drag lets go
    int Gesture = 0;     // frames left of a throw or a tap
    bool Tap = false;
    int FlickX = 0;
    int FlickY = 0;
    float HoldDistance = 420.0F;
    float StarReach = 750.0F;
};

}  // namespace pilot
