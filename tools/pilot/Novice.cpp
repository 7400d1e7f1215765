#include "Novice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Gestures.h"
#include "Ground.h"
#include "actors/player/Ninja.h"
#include "kit/Kit.h"
#include "world/World.h"

namespace pilot {

namespace {

// The expert's hand, which the novice means to copy: where a drag starts and
// how far and fast it goes, the flick past the circle, the sword's reach.
constexpr int Right = Gestures::Right;
constexpr int Home = Gestures::Home;
constexpr int DragLength = 680;
constexpr float WalkSpeed = 16.0F;
constexpr int CentreX = Ninja::CentreX;
constexpr int CentreY = Ninja::CentreY;
constexpr int FlickLength = Gestures::FlickLength;
constexpr float BladeReach = 150.0F;
constexpr int EdgeMargin = 160;    // pixels from the screen's left edge
constexpr int LowestPress = 780;   // below this a stroke down would leave the screen
constexpr int StallFrames = 180;   // three seconds without getting on
constexpr int BackOffEvery = 240;  // frames; once that has lasted twice as long
constexpr int BackOffFrames = 30;

int Round(float v) {
    // Every value rounded here is a cursor offset of at most a few thousand
    // pixels; the clamp keeps a wild draw from leaving int's range.
    return static_cast<int>(std::lround(std::clamp(v, -100000.0F, 100000.0F)));
}

}  // namespace

Novice::Novice(const NoviceTraits& traits, uint64_t seed, bool jumpGaps) : Traits(traits), Noise(seed), Gaps(jumpGaps) {
    Traits.ReactionFrames = std::max(0, Traits.ReactionFrames);
    Memory.resize(static_cast<size_t>(Traits.ReactionFrames) + 1);
    Restart(0);
}

void Novice::Restart(int deaths) {
    const float caution = static_cast<float>(std::max(0, deaths));
    HoldDistance = 420.0F + Traits.CautionHold * caution;
    StarReach = 750.0F + Traits.CautionReach * caution;
    Pace = std::max(Traits.SlowestPace, 1.0F - Traits.CautionPace * caution);
    Taken = 0;
    Cursor.Buttons = 0;
    Cursor.X = Right;
    Cursor.Y = Home;
    Rearm = 2;
    Waiting = 0;
    Paused = false;
    Strokes = 0;
    Farthest = -1.0e9F;
    Stalled = 0;
    Gesture = 0;
    StartDrag();
}

const Glimpse& Novice::Seen() const {
    // Before a reaction time has passed, the first glimpse is all there is.
    const int age = std::min(Taken - 1, Traits.ReactionFrames);
    const int size = static_cast<int>(Memory.size());
    return Memory[static_cast<size_t>(((Taken - 1 - age) % size + size) % size)];
}

Mouse Novice::Steer(const World& world) {
    Memory[static_cast<size_t>(Taken % static_cast<int>(Memory.size()))].Take(world, Traits.ViewHalfWidth,
                                                                              Traits.ViewHalfHeight);
    ++Taken;
    return Decide(world);
}

Mouse Novice::Decide(const World& world) {
    const Glimpse& seen = Seen();
    const Ground ground(*world.Map);
    if (Waiting > 0) {
        --Waiting;
        Hold();
        return Cursor;
    }
    if (Gesture > 0) {
        Gestures::PlayOut(Cursor, Gesture, Tap, FlickX, FlickY, Rearm);
        return Cursor;
    }
    // In the air the hand keeps drifting: a jump cut short falls short.
    // Never stop to fight in mid-air: a jump cut short falls short.
    if (!(!Flying(*world.Player) && Attack(seen, ground))) {
        Walk(*world.Player, ground);
    }
    return Cursor;
}

bool Novice::Pause() {
    if (Paused || !Noise.Chance(Traits.HesitateChance)) {
        Paused = false;
        return false;
    }
    Paused = true;
    Waiting = Noise.Between(Traits.HesitateMinFrames, Traits.HesitateMaxFrames);
    Hold();
    return true;
}

const SeenActor* Novice::Target(const Glimpse& seen, const Ground& ground) const {
    const SeenActor* best = nullptr;
    float bestDistance = 0.0F;
    for (const SeenActor& actor : seen.Actors) {
        const float dx = actor.X - seen.X;
        const float dy = actor.Y - seen.Y;
        if (dx < -StarReach * 0.6F || dx > StarReach || std::fabs(dy) > 450.0F) {
            continue;
        }
        const float distance = std::hypot(dx, dy);
        if ((best == nullptr || distance < bestDistance) && ground.InSight(seen.X, seen.Y, actor.X, actor.Y)) {
            best = &actor;
            bestDistance = distance;
        }
    }
    return best;
}

bool Novice::Attack(const Glimpse& seen, const Ground& ground) {
    const SeenActor* target = Target(seen, ground);
    if (target == nullptr) {
        return false;
    }
    const float dx = target->X - seen.X;
    const float dy = target->Y - seen.Y;
    const float distance = std::hypot(dx, dy);
    const bool keepClear = distance < HoldDistance || (dx > 0.0F && ground.HazardAhead(seen.X, seen.Y));
    if (target->InvincibleTimer != 0) {
        if (keepClear) {
            Hold();
        }
        return keepClear;
    }
    if (std::fabs(seen.Vx) > 1.0F && seen.InvincibleTimer == 0) {
        Hold();
        return true;
    }
    const bool facingIt = (dx >= 0.0F) == (seen.Facing == 0);
    if (distance < BladeReach && facingIt && seen.BladeIdle && !seen.AltForm) {
        if (!Pause()) {
            Gestures::BeginTap(Cursor, Gesture, Tap);
        }
        return true;
    }
    if (seen.StarIdle && distance > 1.0F) {
        if (!Pause()) {
            Throw(dx, dy);
        }
        return true;
    }
    if (keepClear) {
        Hold();
    }
    return keepClear;
}

void Novice::Throw(float dx, float dy) {
    const float angle = std::atan2(dy, dx) + Noise.Normal(Traits.AimError);
    Tap = false;
    FlickX = CentreX + Round(std::cos(angle) * static_cast<float>(FlickLength));
    FlickY = CentreY + Round(std::sin(angle) * static_cast<float>(FlickLength));
    Gesture = Gestures::ThrowFrames;
    Cursor.Buttons = 0;
}

void Novice::Hold() { Gestures::Hold(Cursor, Rearm); }

bool Novice::Flying(const Ninja& me) const { return me.Airborne || Strokes > 0; }

void Novice::StartDrag() {
    DragSpeed = std::clamp(Round(Noise.Scaled(WalkSpeed * Pace, Traits.DragError)), 4, 40);
    DragEnd = std::clamp(Right - Round(Noise.Scaled(static_cast<float>(DragLength), Traits.DragError)), 300, 1300);
}

void Novice::Walk(const Ninja& me, const Ground& ground) {
    if (Rearm == 2) {
        StartDrag();  // the hand is about to come back for a new drag
    }
    if (Gestures::Rearming(Cursor, Rearm)) {
        return;
    }
    // A person who gets nowhere for a few seconds tries harder.
    if (me.X > Farthest + 48.0F) {
        Farthest = me.X;
        Stalled = 0;
    } else {
        ++Stalled;
    }
    const bool flying = Flying(me);
    int dx = flying ? -AirSpeed : (me.AltForm ? -12 : -DragSpeed);
    if (Stalled > 2 * StallFrames && Stalled % BackOffEvery < BackOffFrames) {
        dx = DragSpeed;  // wedged somewhere: back off a little and try again
    }
    int dy = Cursor.Y > Home ? -8 : 0;
    if (Strokes > 0) {
        --Strokes;
        dy = StrokeDy;
    } else if ((!flying && (Cursor.X < DragEnd || Cursor.Y > LowestPress)) || Cursor.X < EdgeMargin) {
        // Out of room for this drag, or too low on the screen for the next
        // stroke down. In the air too: a hand that has reached the screen's
        // edge lifts and comes back rather than press on there.
        Rearm = 3;
        return;
    } else if (!flying) {
        if (me.AltForm) {
            if (ground.CanStand(me.X, me.Y)) {
                if (Pause()) {
                    return;
                }
                dy = Round(Noise.Scaled(35.0F, Traits.StrokeError));
            }
        } else if (ground.LowCeilingAhead(me.X, me.Y)) {
            if (Pause()) {
                return;
            }
            dy = -Round(Noise.Scaled(45.0F, Traits.StrokeError));
        } else if (int need = ground.JumpNeeded(me.X, me.Y, Gaps); need > 0) {
            if (Stalled > StallFrames) {
                need = std::max(need, 2);  // the hop did not do it: a full jump
            }
            if (Pause()) {
                return;
            }
            // As the expert: a light stroke for a step, a long one for a
            // wall, a long one at speed for a gap; each a little off.
            const float meant = need == 1 ? 14.0F : 25.0F;
            dy = Round(Noise.Scaled(meant, Traits.StrokeError));
            StrokeDy = dy;
            Strokes = need == 1 ? 0 : Round(Noise.Scaled(5.0F, Traits.StrokeError));
            const float drift = need == 1 ? 6.0F : need == 2 ? 9.0F : 20.0F;
            AirSpeed = std::clamp(Round(Noise.Scaled(drift, Traits.DragError)), 2, 40);
            dx = -AirSpeed;
        }
    }
    Cursor.X = std::max(20, Cursor.X + dx);
    Cursor.Y += dy;
}

}  // namespace pilot
