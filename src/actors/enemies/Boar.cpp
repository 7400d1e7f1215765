#include "actors/enemies/Boar.h"

#include "actors/StateDigest.h"
#include "actors/enemies/Sight.h"

namespace {

constexpr int StartHp = 1;
constexpr float MaxSpeed = 30.0F;  // limit of the charge
constexpr int PatrolTime = 240;    // frames of one patrol leg: walk, then stand
constexpr int StandTime = 90;      // the last 90 of them standing still
constexpr int WindUpTime = 40;     // frames from sighting to the charge
constexpr int PauseTime = 20;      // the last 20 of them standing still
constexpr int TrotFrames = 5;      // frames per trotting image

}  // namespace

Boar::Boar() : Enemy(enemies::BoarKind, StartHp) {
    Facing = 1;
    SpeedLimit = MaxSpeed;
    Cooldown = &Timer;
}

void Boar::Act() {
    if (Airborne) {
        return;
    }
    // A full charge on the ground alternates 31 and 30 pixels per frame, as
    // the base's limit runs before the acceleration is added.
    if (Charging == 0) {
        Patrol();
    } else {
        Charge();
    }
}

void Boar::Patrol() {
    if (Timer > StandTime) {
        Vx = Direction() * WalkSpeed;
    } else if (Timer > 0) {
        Vx = 0.0F;
    } else {
        Timer = PatrolTime;
        Turn();
    }
    if (actors::SeesPlayer(X, Y, HalfSize, SightRange, Direction())) {
        Timer = WindUpTime;
        Charging = 1;
    }
}

void Boar::Charge() {
    if (Timer > PauseTime) {
        Vx = Direction() * WalkSpeed;  // a few steps toward the player
    } else if (Timer > 0) {
        Vx = 0.0F;
    } else {
        AccelX = Direction() * ChargeAccel;
        // A turn shows in AccelX only from the next frame: the boar pushes
        // the old way once more before it brakes.
        if (actors::PlayerAhead(X, HalfSize, Direction()) < 0.0F) {
            Turn();
        }
    }
}

void Boar::Paint() {
    // During the charge Timer stays 0, so the image holds still.
    DrawAt(Frame((Timer / TrotFrames) % 2), -HalfSize, 0, Facing == 1);
}

void Boar::AddState(StateDigest& digest) const {
    Enemy::AddState(digest);
    digest.Fields(HalfSize, SightRange, WalkSpeed, SpeedLimit, ChargeAccel, Timer, Charging);
}
