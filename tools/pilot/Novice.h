// A player made of code with a person's limits, for measuring how hard the
// maps are for someone new to them. It makes the expert pilot's gestures
// (drags, jump and prone strokes, the aimed star flick, the sword tap)
// through the same input path, but it reacts to the world as it was a
// reaction time ago and sees only the screen, aims and sizes its strokes
// with random error, sometimes pauses before acting, and learns only by
// dying: each death on a map makes it more cautious there. Its own ninja's
// footing it knows at once, as a player feels his own hand and watches the
// ninja at the screen's centre: the late picture is of everything else. The
// traits say how much of each; the seed makes a run reproducible.
#pragma once

#include <cstdint>
#include <vector>

#include "Glimpse.h"
#include "Hand.h"
#include "NoviceTraits.h"
#include "Pilot.h"

class Ninja;
class World;

namespace pilot {

class Ground;

class Novice {
public:
    // jumpGaps as for the expert: false on the map entered down a shaft.
    Novice(const NoviceTraits& traits, uint64_t seed, bool jumpGaps);

    // Looks at the world after the last frame and returns the mouse for the
    // next one: enemies, stars and hurts as seen ReactionFrames calls ago,
    // the ninja's footing as it is.
    Mouse Steer(const World& world);
    // A new attempt (a continue) or a new map: forgets what it saw and any
    // gesture in progress; deaths so far on this map set its caution.
    void Restart(int deaths);
    // A new map: gaps are jumped, or not (the boss's shaft).
    void JumpGaps(bool jump) { Gaps = jump; }

private:
    Mouse Decide(const World& world);
    const Glimpse& Seen() const;
    bool Attack(const Glimpse& seen, const Ground& ground);
    const SeenActor* Target(const Glimpse& seen, const Ground& ground) const;
    void Walk(const Ninja& me, const Ground& ground);
    // In the air, or still stroking a jump.
    bool Flying(const Ninja& me) const;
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
    int Rearm = 0;          // frames of letting go and coming back for a new drag
    int Waiting = 0;        // frames of a pause left
    bool Paused = false;    // the decision now being made has had its pause
    int Strokes = 0;        // frames left of a jump's downward stroke
    int StrokeDy = 0;       // pixels per frame of that stroke
    float Farthest = 0.0F;  // the farthest right the ninja was seen lately
    int Stalled = 0;        // frames since it got any farther
    int AirSpeed = 16;      // pixels per frame of that drift
    int DragSpeed = 16;     // pixels per frame of the current drag
    int DragEnd = 900;      // where on screen the current drag lets go
    int Gesture = 0;        // frames left of a throw or a tap
    bool Tap = false;
    int FlickX = 0;
    int FlickY = 0;
    float HoldDistance = 420.0F;
    float StarReach = 750.0F;
    float Pace = 1.0F;  // share of the expert's walking speed
};

}  // namespace pilot
