// An enemy ninja: waits hidden, shown only as a faint outline, until the
// player comes within 300 pixels. Then it keeps its distance: it leaps away
// from a near player, runs back toward a far one, and from the top of each
// leap asks the world for a star thrown at the player. The star itself is a
// separate actor the event step creates.
#pragma once

#include "actors/enemies/Enemy.h"

class WeakNinja : public Enemy {
public:
    // Hp 2, an upright capsule of radius 48, the enemy ninja's images. The
    // spawner places it.
    WeakNinja();

    void AddState(StateDigest& digest) const override;

    float LeapSpeedX = 10.0F;  // sideways speed of a leap away, pixels per frame
    float LeapSpeedY = 30.0F;  // upward speed of a leap
    float RunSpeed = 10.0F;    // run back toward a far player
    int FarRange = 500;        // beyond this sideways distance it runs back
    int NearRange = 300;       // under this it notices the player, and leaps away
    int ThrowCooldown = 50;    // frames before the next throw; falls every frame
    int Alerted = 0;           // 0 hidden, 1 has noticed the player

private:
    // Notice, leap or run on the ground; at the top of a leap, post a throw
    // request into PlayGlobals. Its throw cooldown runs on below 0.
    void Act() override;
    // The hidden outline, or the running or throwing image.
    void Paint() override;
    void ActOnGround(float d);
};
