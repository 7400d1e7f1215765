// A spider: sits a moment after each landing, then jumps high and steers
// sideways toward the player while in the air. Hurts by contact.
#pragma once

#include "actors/enemies/Enemy.h"

class Spider : public Enemy {
public:
    // Hp 1, a flat capsule of radius 48, the spider's images. The spawner
    // places it.
    Spider();

    // A flat body 190 pixels wide centred on (X, Y): HalfSize - 1 either
    // side, not the disc of its row's body.
    void UpdateHitbox() override;
    void AddState(StateDigest& digest) const override;

    float JumpSpeed = 36.0F;  // upward speed of a jump, pixels per frame
    float AirAccel = 0.5F;    // sideways pull toward the player in the air
    int JumpTimer = 0;        // grounded frames left; the jump comes below 0

private:
    // Wait and jump on the ground; steer, and its own gravity, in the air.
    void Act() override;
    // The waiting or jumping image.
    void Paint() override;
};
