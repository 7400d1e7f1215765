// A boar: patrols back and forth until it sees the player in front of it,
// then winds up and charges for the rest of its life, speeding up to 30
// pixels per frame and turning whenever the player gets behind it. Hurts by
// contact.
#pragma once

#include "actors/enemies/Enemy.h"

class Boar : public Enemy {
public:
    // Hp 1, facing left, a lying capsule of radius 48, the boar's images. The
    // spawner places it.
    Boar();

    void AddState(StateDigest& digest) const override;

    int SightRange = 600;      // sideways reach of its sight
    float WalkSpeed = 5.0F;    // patrol and wind-up, pixels per frame
    float ChargeAccel = 1.0F;  // pixels per frame, per frame
    int Timer = 240;           // phase timer, never below 0 after a frame
    int Charging = 0;          // 0 patrolling, 1 has seen the player

private:
    // Patrol, wind-up or charge on the ground; the base adds gravity in the
    // air, the limit of the charge (SpeedLimit, 30) and the timer's count-down.
    void Act() override;
    // The trotting image, HalfSize pixels left of X.
    void Paint() override;
    void Patrol();
    void Charge();
    void Turn() { Facing = 1 - Facing; }
};
