// A spider: sits a moment after each landing, then jumps high and steers
// sideways toward the player while in the air. Hurts by contact.
#pragma once

#include "actors/Object.h"

class Spider : public Object {
public:
    // Hp 1, a flat capsule of radius 48, the spider's images. The spawner
    // places it.
    Spider();

    // A flat body 190 pixels wide centred on (X, Y).
    void UpdateHitbox() override;
    // One frame: wait and jump on the ground, steer and fall in the air.
    void Update() override;
    // The waiting or jumping image, blinking while invincible.
    void Draw() override;
    void AddState(StateDigest& digest) const override;

    int HalfSize = 48;       // the capsule reaches HalfSize - 1 either side
    float JumpSpeed = 36.0F; // upward speed of a jump, pixels per frame
    float AirAccel = 0.5F;   // sideways pull toward the player in the air
    int JumpTimer = 0;       // grounded frames left; the jump comes below 0
};
