#include "Pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actors/player/Ninja.h"
#include "Bodies.h"
#include "Ground.h"
#include "kit/Kit.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "world/World.h"

namespace pilot {

namespace {

constexpr int Right = 1580;  // where each drag starts on screen
constexpr int Home = 600;
constexpr int CentreX = Ninja::CentreX;
constexpr int CentreY = Ninja::CentreY;
constexpr int FlickLength = 140;     // past the 120-pixel circle in one move
constexpr float BladeReach = 150.0F;

}  // namespace

void Pilot::Restart(int caution) {
    HoldDistance = 420.0F + 250.0F * static_cast<float>(caution);
    StarReach = 750.0F + 200.0F * static_cast<float>(caution);
    Buttons = 0;
    Mx = Right;
    My = Home;
    Strokes = 0;
    Rearm = 2;
    Gesture = 0;
    AirSpeed = 16;
    Started = true;
}

Mouse Pilot::Steer(const World& world) {
    if (!Started) {
        Restart();
    }
    if (Gesture > 0) {
        --Gesture;
        if (Tap) {
            // Press outside the circle without moving, release a frame later:
            // the shortest tap there is.
            Buttons = Gesture == 1 ? kit::MouseLeft : 0;
            Mx = 1200;
            My = CentreY;
        } else if (Gesture == 2) {
            Buttons = 0;
            Mx = CentreX;
            My = CentreY;
        } else if (Gesture == 1) {
            Buttons = kit::MouseLeft;  // pressed inside the circle: aiming
        } else {
            Mx = FlickX;  // out of the circle in one move: the star flies this way
            My = FlickY;
        }
        if (Gesture == 0) {
            Rearm = 3;  // let go, come back to the right and press again
        }
        return {Mx, My, Buttons};
    }
    // Never stop to fight in mid-air: a jump cut short falls into the gap it
    // was meant to clear.
    if (!(Fight && !world.Player->Airborne && Attack(world))) {
        Walk(world);
    }
    return {Mx, My, Buttons};
}

const Object* Pilot::Target(const World& world) const {
    const Ninja& n = *world.Player;
    const Object* best = nullptr;
    float bestDistance = 0.0F;
    for (const auto& slot : world.Slots) {
        if (!slot || slot->Hp <= 0 || IsProjectile(*slot)) {
            continue;
        }
        float x = 0.0F;
        float y = 0.0F;
        BodyCentre(*slot, x, y);
        const float dx = x - n.X;
        const float dy = y - n.Y;
        if (dx < -StarReach * 0.6F || dx > StarReach || std::fabs(dy) > 450.0F) {
            continue;
        }
        const float distance = std::hypot(dx, dy);
        if (!Ground(*world.Map).InSight(n.X, n.Y, x, y)) {
            continue;  // a star would stop in the rock between
        }
        if (best == nullptr || distance < bestDistance) {
            best = slot.get();
            bestDistance = distance;
        }
    }
    return best;
}

bool Pilot::Attack(const World& world) {
    const Ninja& n = *world.Player;
    const Object* target = Target(world);
    if (target == nullptr) {
        return false;
    }
    float x = 0.0F;
    float y = 0.0F;
    BodyCentre(*target, x, y);
    const float dx = x - n.X;
    const float dy = y - n.Y;
    const float distance = std::hypot(dx, dy);
    if (target->InvincibleTimer != 0) {
        // Weapons pass through it for now; keep clear rather than walk in.
        if (distance < HoldDistance || (dx > 0.0F && Ground(*world.Map).HazardAhead(n.X, n.Y))) {
            Hold();
            return true;
        }
        return false;
    }
    if (std::fabs(n.Vx) > 1.0F && n.InvincibleTimer == 0) {
        Hold();  // stop first: a ninja who lets go coasts on toward the enemy
        return true;
    }
    const bool facingIt = (dx >= 0.0F) == (n.Facing == 0);
    if (distance < BladeReach && facingIt && n.Blade.Live == 0 && !n.AltForm) {
        Tap = true;
        Gesture = 2;
        Buttons = 0;
        Mx = 1200;  // let go where the tap will press, so the press drags nothing
        My = CentreY;
        return true;
    }
    const bool starIdle = std::any_of(std::begin(n.Stars), std::end(n.Stars),
                                      [](const Shuriken& s) { return s.Live == 0; });
    if (starIdle && distance > 1.0F) {
        Tap = false;
        Aim(dx, dy);
        Gesture = 3;
        Buttons = 0;
        return true;
    }
    // Never leap a gap or a hazard toward a live enemy: a hit in the air
    // throws the ninja back into it.
    if (distance < HoldDistance || (dx > 0.0F && Ground(*world.Map).HazardAhead(n.X, n.Y))) {
        Hold();
        return true;
    }
    return false;
}

void Pilot::Hold() {
    // A still press outside the circle is a drag of nothing: the ninja stops
    // dead instead of coasting on into whatever lies ahead.
    const int64_t ex = Mx - CentreX;
    const int64_t ey = My - CentreY;
    if (ex * ex + ey * ey < 150 * 150) {
        Buttons = 0;
        Mx = 1200;
        My = CentreY;
    } else {
        Buttons = kit::MouseLeft;
    }
    Rearm = 3;
}

void Pilot::Aim(float dx, float dy) {
    const float length = std::hypot(dx, dy);
    FlickX = CentreX + static_cast<int>(std::lround(dx / length * FlickLength));
    FlickY = CentreY + static_cast<int>(std::lround(dy / length * FlickLength));
}

void Pilot::Walk(const World& world) {
    const Ninja& n = *world.Player;
    Buttons = kit::MouseLeft;
    if (Rearm > 0) {  // release, come back to the right, press again
        --Rearm;
        if (Rearm == 2) {
            Buttons = 0;
        } else if (Rearm == 1) {
            Buttons = 0;
            Mx = Right;
            My = Home;
        }
        return;
    }
    int dx = n.Airborne ? -AirSpeed : (n.AltForm ? -12 : -16);
    int dy = My > Home ? -8 : 0;  // drift back toward the home height, never a flick up
    if (Strokes > 0) {
        --Strokes;
        dy = 25;
    } else if (!n.Airborne && Mx < 900) {
        Rearm = 3;  // room on screen for the next jump's whole drag
        return;
    } else if (!n.Airborne) {
        if (n.AltForm) {
            if (Ground(*world.Map).CanStand(n.X, n.Y)) {
                dy = 35;
            }
        } else if (Ground(*world.Map).LowCeilingAhead(n.X, n.Y)) {
            dy = -45;
        } else if (const int need = Ground(*world.Map).JumpNeeded(n.X, n.Y, JumpGaps); need > 0) {
            // A low step takes a light stroke and a slow drift, so the ninja
            // lands on it rather than sailing on into whatever lies beyond;
            // a wall takes a full jump, drifting enough to land on top; gaps
            // and hazards a full jump at speed.
            dy = need == 1 ? 14 : 25;
            Strokes = need == 1 ? 0 : 5;
            Jumping = true;
            GroundedFrames = 0;
            AirSpeed = need == 1 ? 6 : need == 2 ? 9 : 20;
            dx = -AirSpeed;
        }
    }
    Mx = std::max(20, Mx + dx);  // a real cursor stops at the screen's edge
    My += dy;
}

std::pair<int, int> Pilot::SteepFaceWhileWalking(const World& world) {
    const Ninja& n = *world.Player;
    GroundedFrames = n.Airborne ? 0 : GroundedFrames + 1;
    if (GroundedFrames > 8) {
        Jumping = false;  // landed, or the jump never happened
    }
    if (Jumping) {
        return {-1, -1};
    }
    for (int c = TileIndex(n.X); c <= TileIndex(n.X + 50.0F); ++c) {
        for (int r = TileIndex(n.Y - 40.0F); r <= TileIndex(n.Y + 90.0F); ++r) {
            if (const int k = Ground(*world.Map).Kind(c, r); k == 8 || k == 14 || k == 16) {
                return {c, r};
            }
        }
    }
    return {-1, -1};
}

}  // namespace pilot
