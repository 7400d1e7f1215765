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
constexpr float DragLength = 680.0F;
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
// The widths of the places the hand aims for, for Fitts's law: anywhere in
// the right part of the screen does to start a stroke, the circle is 240
// pixels across, and a tap needs only to be well clear of it.
constexpr float ReturnWidth = 400.0F;
constexpr float CircleWidth = 240.0F;
constexpr float TapWidth = 600.0F;
constexpr int TapX = 1200;
// Where a practice try starts: clear of the circle, with room to stroke
// either way and up or down.
constexpr int DrillX = 1100;
// A stroke too slow to count: this many pixels a frame, at most the least
// stroke the ninja answers, for this many frames.
constexpr int SlowStroke = 4;
constexpr int SlowFrames = 7;
constexpr int ShortFlick = 60;            // stays inside the 120-pixel circle
constexpr int HeldTapFrames = 24;         // 0.4 s: past the 300 ms a tap may last
constexpr float SafeToPractise = 700.0F;  // no enemy nearer than this
constexpr float PastTheSign = 800.0F;     // walked on this far, it leaves the lesson

int Round(float v) {
    // Every value rounded here is a cursor offset of at most a few thousand
    // pixels; the clamp keeps a wild draw from leaving int's range.
    return static_cast<int>(std::lround(std::clamp(v, -100000.0F, 100000.0F)));
}

}  // namespace

Novice::Novice(const NoviceTraits& traits, uint64_t seed, bool jumpGaps, const Signboards& signs)
    : Traits(traits), Noise(seed), Gaps(jumpGaps), Signs(signs) {
    Traits.ReactionFrames = std::max(0, Traits.ReactionFrames);
    Traits.DragSpeed = Traits.DragSpeed > 0.0F ? Traits.DragSpeed : WalkSpeed;
    Traits.StrokeLength = Traits.StrokeLength > 0.0F ? Traits.StrokeLength : DragLength;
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
    Carried = false;
    Script.clear();
    StepFrame = 0;
    After = Then::Nothing;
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
    const Ninja& me = *world.Player;
    const int map = world.Map->MapIndex;
    if (!Played) {
        // Met first beyond the first map, it has come through the first one
        // and practised there.
        Played = true;
        if (map > 0) {
            for (int& tries : Practice) {
                tries = std::max(tries, Traits.PracticeTries);
            }
        }
    }
    if (PlayScript(me)) {
        return Cursor;
    }
    if (Waiting > 0) {
        --Waiting;
        Hold();
        return Cursor;
    }
    if (Gesture > 0) {
        Gestures::PlayOut(Cursor, Gesture, Tap, FlickX, FlickY, Rearm);
        return Cursor;
    }
    // In the air the hand keeps drifting: never stop to look, practise or
    // fight in mid-air, for a jump cut short falls short.
    const bool flying = Flying(me);
    if (!flying && Look(seen, map)) {
        return Cursor;
    }
    if (!flying && Drill(me, seen)) {
        PlayScript(me);
        return Cursor;
    }
    if (!(!flying && Attack(seen, ground))) {
        Walk(me, ground);
    }
    PlayScript(me);  // a movement just decided on starts now
    return Cursor;
}

int Novice::PointingFrames(int toX, int toY, float width) const {
    const float distance = std::hypot(static_cast<float>(toX - Cursor.X), static_cast<float>(toY - Cursor.Y));
    const float bits = std::log2(distance / width + 1.0F);
    return std::max(1, Traits.PointFrames + Round(Traits.PointFramesPerBit * bits));
}

void Novice::Add(int frames, int x, int y, bool pressed, bool grounded) {
    if (frames > 0) {
        Script.push_back(Step{frames, x, y, pressed, grounded});
    }
}

void Novice::Reach(int x, int y, float width) {
    // Let go, then carry the cursor there.
    Add(Traits.ButtonFrames, Cursor.X, Cursor.Y, false);
    Add(PointingFrames(x, y, width), x, y, false);
}

bool Novice::PlayScript(const Ninja& me) {
    if (Script.empty()) {
        return false;
    }
    const Step& step = Script.front();
    if (StepFrame == 0) {
        StepFromX = Cursor.X;
        StepFromY = Cursor.Y;
    }
    Cursor.Buttons = step.Pressed ? kit::MouseLeft : 0;
    if (step.Grounded && (me.Airborne || Strokes > 0)) {
        return true;  // the cursor waits where it is until the ninja is down
    }
    ++StepFrame;
    Cursor.X = StepFromX + (step.X - StepFromX) * StepFrame / step.Frames;
    Cursor.Y = StepFromY + (step.Y - StepFromY) * StepFrame / step.Frames;
    if (StepFrame < step.Frames) {
        return true;
    }
    StepFrame = 0;
    Script.erase(Script.begin());
    if (!Script.empty()) {
        return true;
    }
    if (After == Then::Throw) {
        Tap = false;
        Gesture = Gestures::ThrowFrames;
    } else if (After == Then::Tap) {
        Gestures::BeginTap(Cursor, Gesture, Tap);
    } else if (After == Then::Nothing) {
        Rearm = 3;  // let go, come back to the right and press again
    }
    After = Then::Nothing;
    return true;
}

bool Novice::Look(const Glimpse& seen, int map) {
    int look = 0;
    for (const SeenActor& actor : seen.Actors) {
        if (actor.Kind != nullptr && std::find(Known.begin(), Known.end(), actor.Kind) == Known.end()) {
            Known.push_back(actor.Kind);
            look = std::max(look, Traits.NewKindFrames);
        }
    }
    const std::vector<Signboard>& signs = Signs.On(map);
    for (size_t i = 0; i < signs.size(); ++i) {
        const Signboard& sign = signs[i];
        const std::array<int, 2> key{map, static_cast<int>(i)};
        if (std::fabs(sign.X - seen.X) > Traits.ViewHalfWidth || std::fabs(sign.Y - seen.Y) > Traits.ViewHalfHeight ||
            std::find(Read.begin(), Read.end(), key) != Read.end()) {
            continue;
        }
        Read.push_back(key);
        look = std::max(look, Traits.SignFrames);
        if (Tries(sign.Shows) < Traits.PracticeTries) {
            Lessons.push_back(Pending{sign.Shows, sign.X, 0, 0});
        }
    }
    if (look <= 0) {
        return false;
    }
    Waiting = look - 1;
    Hold();
    return true;
}

bool Novice::Drill(const Ninja& me, const Glimpse& seen) {
    while (!Lessons.empty()) {
        const Pending& lesson = Lessons.front();
        if (lesson.Good < Traits.PracticeTries && lesson.Tried < Traits.PracticeLimit &&
            seen.X < lesson.X + PastTheSign) {
            break;
        }
        Lessons.erase(Lessons.begin());
    }
    if (Lessons.empty()) {
        return false;
    }
    Pending& lesson = Lessons.front();
    // Dragging is what gets it to the other signs: it tries that one where
    // it stands.
    if (lesson.Of != Lesson::Drag && seen.X < lesson.X - 96.0F) {
        return false;
    }
    if (me.AltForm && lesson.Of != Lesson::Crawl) {
        return false;
    }
    for (const SeenActor& actor : seen.Actors) {
        if (std::hypot(actor.X - seen.X, actor.Y - seen.Y) < SafeToPractise) {
            return false;  // not while something is coming
        }
    }
    const bool failed = Fails(lesson.Of);
    ++lesson.Tried;
    lesson.Good += failed ? 0 : 1;
    PlanTry(lesson.Of, failed);
    return true;
}

void Novice::PlanTry(Lesson lesson, bool failed) {
    int x = DrillX;
    int y = Home;
    const auto press = [&]() {
        Reach(x, y, ReturnWidth);
        Add(Traits.ButtonFrames, x, y, true);
    };
    const auto stroke = [&](int dy, bool slow) {
        y += dy;
        Add(slow ? SlowFrames : 1, x, y, true);
    };
    switch (lesson) {
    case Lesson::Drag: {
        // A short stroke to see what a drag does; a failed one goes the
        // wrong way, and the ninja walks back.
        const float length = Traits.StrokeLength / 3.0F;
        press();
        x += (failed ? 1 : -1) * Round(Noise.Scaled(length, Traits.DragError));
        Add(std::max(1, Round(length / Traits.DragSpeed)), x, y, true);
        break;
    }
    case Lesson::Jump:
        press();
        stroke(failed ? SlowStroke * SlowFrames : Round(Noise.Scaled(25.0F, Traits.StrokeError)), failed);
        Add(Traits.ButtonFrames, x, y, true, true);  // held still through the jump
        break;
    case Lesson::Crawl: {
        press();
        stroke(failed ? -SlowStroke * SlowFrames : -Round(Noise.Scaled(45.0F, Traits.StrokeError)), failed);
        Add(Traits.WatchFrames, x, y, true);
        const bool standFails = Fails(Lesson::Crawl);
        stroke(standFails ? SlowStroke * SlowFrames : Round(Noise.Scaled(35.0F, Traits.StrokeError)), standFails);
        Add(Traits.ButtonFrames, x, y, true);
        break;
    }
    case Lesson::Throw: {
        // At nothing, straight ahead; a failed flick stays in the circle.
        const float angle = Noise.Normal(Traits.AimError);
        const int length = failed ? ShortFlick : FlickLength;
        Reach(CentreX, CentreY, CircleWidth);
        Add(1, CentreX, CentreY, true);
        x = CentreX + Round(std::cos(angle) * static_cast<float>(length));
        y = CentreY + Round(std::sin(angle) * static_cast<float>(length));
        Add(1, x, y, true);
        break;
    }
    case Lesson::Swing:
        x = TapX;
        y = CentreY;
        Reach(x, y, TapWidth);
        Add(failed ? HeldTapFrames : Traits.ButtonFrames, x, y, true);
        break;
    }
    Add(1, x, y, false);
    Add(Traits.WatchFrames, x, y, false, true);  // and sees what came of it
}

bool Novice::Fails(Lesson lesson) {
    int& tries = Practice[static_cast<size_t>(lesson)];
    const float chance = Traits.FirstTryFailure * std::pow(Traits.Learning, static_cast<float>(tries));
    ++tries;
    return Noise.Chance(chance);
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
            Swing();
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
    Reach(CentreX, CentreY, CircleWidth);
    if (!Fails(Lesson::Throw)) {
        After = Then::Throw;
        return;
    }
    // The flick stops short inside the circle, and the sword swings instead.
    Add(1, CentreX, CentreY, true);
    Add(1, CentreX + (FlickX - CentreX) * ShortFlick / FlickLength,
        CentreY + (FlickY - CentreY) * ShortFlick / FlickLength, true);
}

void Novice::Swing() {
    Reach(TapX, CentreY, TapWidth);
    if (!Fails(Lesson::Swing)) {
        After = Then::Tap;
        return;
    }
    Add(HeldTapFrames, TapX, CentreY, true);  // held too long to swing
}

void Novice::Hold() { Gestures::Hold(Cursor, Rearm); }

bool Novice::Flying(const Ninja& me) const { return me.Airborne || Strokes > 0; }

void Novice::StartDrag() {
    DragSpeed = std::clamp(Round(Noise.Scaled(Traits.DragSpeed * Pace, Traits.DragError)), 4, 40);
    DragEnd = std::clamp(Right - Round(Noise.Scaled(Traits.StrokeLength, Traits.DragError)), 300, 1300);
}

void Novice::SlowDown(int speed) {
    // The stroke comes too slowly to count, spread over several frames at
    // the pace of the drag.
    StrokeDy = SlowStroke;
    Strokes = SlowFrames - 1;
    AirSpeed = speed;
}

void Novice::Walk(const Ninja& me, const Ground& ground) {
    if (Rearm == 2 && !Carried) {
        // Let go: the hand carries the cursor back to the right and presses
        // again, which takes its time.
        StartDrag();
        Carried = true;
        Add(Traits.ButtonFrames - 1, Cursor.X, Cursor.Y, false);
        Add(PointingFrames(Right, Home, ReturnWidth), Right, Home, false);
        Add(Traits.ButtonFrames - 1, Right, Home, false);
        After = Then::Press;
        return;
    }
    if (Gestures::Rearming(Cursor, Rearm)) {
        return;
    }
    Carried = false;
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
        // stroke down. In the air the sweep goes on, for a jump cut short
        // falls short, until the hand has reached the screen's edge: then it
        // lifts and comes back rather than press on there.
        Rearm = 3;
        return;
    } else if (!flying) {
        if (me.AltForm) {
            if (ground.CanStand(me.X, me.Y)) {
                if (Pause()) {
                    return;
                }
                dy = Round(Noise.Scaled(35.0F, Traits.StrokeError));
                if (Fails(Lesson::Crawl)) {
                    SlowDown(12);
                    dy = StrokeDy;
                }
            }
        } else if (ground.LowCeilingAhead(me.X, me.Y)) {
            if (Pause()) {
                return;
            }
            dy = -Round(Noise.Scaled(45.0F, Traits.StrokeError));
            if (Fails(Lesson::Crawl)) {
                SlowDown(DragSpeed);
                StrokeDy = -StrokeDy;
                dy = StrokeDy;
            }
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
            if (Fails(Lesson::Jump)) {
                SlowDown(DragSpeed);
                dy = StrokeDy;
            }
            dx = -AirSpeed;
        }
    }
    Cursor.X = std::max(20, Cursor.X + dx);
    Cursor.Y += dy;
}

}  // namespace pilot
