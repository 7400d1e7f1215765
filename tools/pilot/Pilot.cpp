#include "Pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actors/player/Ninja.h"
#include "Bodies.h"
#include "Gestures.h"
#include "Ground.h"
#include "kit/Kit.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "world/World.h"

namespace pilot {

namespace {

constexpr int Right = Gestures::Right;
constexpr int Home = Gestures::Home;
constexpr int CentreX = Ninja::CentreX;
constexpr int CentreY = Ninja::CentreY;
constexpr int FlickLength = Gestures::FlickLength;
constexpr float BladeReach = 150.0F;

}  // namespace

void Pilot::Restart(int caution) {
    HoldDistance = 420.0F + 250.0F * static_cast<float>(caution);
    StarReach = 750.0F + 200.0F * static_cast<float>(caution);
    Cursor.Buttons = 0;
    Cursor.X = Right;
    Cursor.Y = Home;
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
        Gestures::PlayOut(Cursor, Gesture, Tap, FlickX, FlickY, Rearm);
        return Cursor;
    }
    // Never stop to fight in mid-air: a jump cut short falls into the gap it
    // was meant to clear.
    if (!(Fight && !world.Player->Airborne && Attack(world))) {
        Walk(world);
    }
    return Cursor;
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
        Gestures::BeginTap(Cursor, Gesture, Tap);
        return true;
    }
    const bool starIdle =
        std::any_of(std::begin(n.Stars), std::end(n.Stars), [](const Shuriken& s) { return s.Live == 0; });
    if (starIdle && distance > 1.0F) {
        Tap = false;
        Aim(dx, dy);
        Gesture = 3;
        Cursor.Buttons = 0;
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

void Pilot::Hold() { Gestures::Hold(Cursor, Rearm); }

void Pilot::Aim(float dx, float dy) {
    const float length = std::hypot(dx, dy);
    FlickX = CentreX + static_cast<int>(std::lround(dx / length * FlickLength));
    FlickY = CentreY + static_cast<int>(std::lround(dy / length * FlickLength));
}

void Pilot::Walk(const World& world) {
    const Ninja& n = *world.Player;
    if (Gestures::Rearming(Cursor, Rearm)) {
        return;
    }
    int dx = n.Airborne ? -AirSpeed : (n.AltForm ? -12 : -16);
    int dy = Cursor.Y > Home ? -8 : 0;  // drift back toward the home height, never a flick up
    if (Strokes > 0) {
        --Strokes;
        dy = 25;
    } else if (!n.Airborne && Cursor.X < 900) {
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
    Cursor.X = std::max(20, Cursor.X + dx);  // a real cursor stops at the screen's edge
    Cursor.Y += dy;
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
