// A boar: patrols back and forth until it sees the player in front of it,
// then winds up and charges for the rest of its life, speeding up to 30
// pixels per frame and turning whenever the player gets behind it. Hurts by
// contact.
#pragma once

#include "actors/Object.h"

class Boar : public Object {
public:
    // Hp 1, facing left, a lying capsule of radius 48, the boar's images. The
    // spawner places it.
    Boar();

    // A body two tiles long to the left of (X, Y).
    void UpdateHitbox() override;
    // One frame of patrol, wind-up or charge; gravity in the air.
    void Update() override;
    // The trotting image, 48 pixels left of X, blinking while invincible.
    void Draw() override;
    void AddState(StateDigest& digest) const override;

    int HalfSize = 48;        // capsule length, sight band and image offset
    int SightRange = 600;     // sideways reach of its sight
    float WalkSpeed = 5.0F;   // patrol and wind-up, pixels per frame
    float MaxSpeed = 30.0F;   // limit of the charge
    float ChargeAccel = 1.0F; // pixels per frame, per frame
    int Timer = 240;          // phase timer, never below 0 after a frame
    int Charging = 0;         // 0 patrolling, 1 has seen the player

private:
    void Patrol();
    void Charge();
    void Turn() { Facing = 1 - Facing; }
};
