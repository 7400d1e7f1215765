// A player made of code with a person's limits, for measuring how hard the
// maps are for someone new to them. It makes the expert pilot's gestures
// (drags, jump and prone strokes, the aimed star flick, the sword tap)
// through the same input path, but it reacts to the world as it was a
// reaction time ago and sees only the screen, aims and sizes its strokes
// with random error, sometimes pauses before acting, and learns only by
// dying: each death on a map makes it more cautious there. Its hand has a
// person's pace: shorter, slower strokes, and time to carry the cursor back
// and to reach the circle. It stops to look at each new kind of enemy and at
// each sign, practises the gesture a sign shows, and its first tries of a
// gesture fail more often than later ones. Its own ninja's footing it knows
// at once, as a player feels his own hand and watches the ninja at the
// screen's centre: the late picture is of everything else. The traits say
// how much of each; the seed makes a run reproducible.
#pragma once

#include <array>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "Glimpse.h"
#include "Hand.h"
#include "NoviceTraits.h"
#include "Pilot.h"
#include "Signboards.h"

class Ninja;
class World;

namespace pilot {

class Ground;

class Novice {
public:
    // jumpGaps as for the expert: false on the map entered down a shaft.
    // signs: where the teaching signs stand (none: nothing to read).
    Novice(const NoviceTraits& traits, uint64_t seed, bool jumpGaps, const Signboards& signs = {});

    // Looks at the world after the last frame and returns the mouse for the
    // next one: enemies, stars and hurts as seen ReactionFrames calls ago,
    // the ninja's footing as it is.
    Mouse Steer(const World& world);
    // A new attempt (a continue) or a new map: forgets what it saw and any
    // gesture in progress; deaths so far on this map set its caution. What
    // it has learned of the game (the kinds it has met, the signs it has
    // read, its practice) it keeps.
    void Restart(int deaths);
    // A new map: gaps are jumped, or not (the boss's shaft).
    void JumpGaps(bool jump) { Gaps = jump; }
    // How many tries of this gesture it has made: its practice.
    int Tries(Lesson lesson) const { return Practice[static_cast<size_t>(lesson)]; }

private:
    // One stretch of a scripted hand movement: for Frames frames the cursor
    // slides evenly to (X, Y) with the button as given. Grounded: the
    // frames count only once the ninja is on the ground again.
    struct Step {
        int Frames = 1;
        int X = 0;
        int Y = 0;
        bool Pressed = false;
        bool Grounded = false;
    };
    enum class Then { Nothing, Press, Throw, Tap };  // Press: the drag's rearm goes on

    Mouse Decide(const World& world);
    const Glimpse& Seen() const;
    bool Attack(const Glimpse& seen, const Ground& ground);
    const SeenActor* Target(const Glimpse& seen, const Ground& ground) const;
    void Walk(const Ninja& me, const Ground& ground);
    // In the air, or still stroking a jump.
    bool Flying(const Ninja& me) const;
    void StartDrag();
    // Makes the stroke just begun one too slow to count.
    void SlowDown(int speed);
    void Hold();
    void Throw(float dx, float dy);
    void Swing();
    bool Pause();

    // Fitts's law: frames to move the cursor to a target of this width.
    int PointingFrames(int toX, int toY, float width) const;
    void Add(int frames, int x, int y, bool pressed, bool grounded = false);
    void Reach(int x, int y, float width);
    bool PlayScript(const Ninja& me);
    // True once for the first look at a new kind or sign: it stops to look.
    bool Look(const Glimpse& seen, int map);
    bool Drill(const Ninja& me, const Glimpse& seen);
    void PlanTry(Lesson lesson, bool first);
    // Draws whether this try of the gesture fails, and counts the try.
    bool Fails(Lesson lesson);

    NoviceTraits Traits;
    Hand Noise;
    bool Gaps;
    Signboards Signs;
    std::vector<Glimpse> Memory;  // a ring of the last ReactionFrames + 1 glimpses
    int Taken = 0;                // glimpses taken since the last restart
    Mouse Cursor;
    int Rearm = 0;          // frames of letting go and coming back for a new drag
    bool Carried = false;   // this rearm's carry back has been made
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

    std::vector<Step> Script;  // a hand movement in progress, first step last
    int StepFrame = 0;         // frames done of the current step
    int StepFromX = 0;         // where the cursor was when the step began
    int StepFromY = 0;
    Then After = Then::Nothing;  // what the script leads into

    std::vector<const std::type_info*> Known;  // the kinds it has met
    std::vector<std::array<int, 2>> Read;      // the signs it has read: map, index
    struct Pending {
        Lesson Of = Lesson::Drag;
        float X = 0.0F;
        int Good = 0;   // tries that worked
        int Tried = 0;  // tries in all
    };
    std::vector<Pending> Lessons;  // signs read whose gesture is still to practise
    std::array<int, LessonCount> Practice{};
    bool Played = false;  // it has been on a map; one met beyond the first means it came through the first
};

}  // namespace pilot
