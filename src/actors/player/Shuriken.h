// One of the five throwing stars the ninja carries. Not an actor: the stars
// sit inside the Ninja, the world updates them right after the player and
// draws them after every actor, and combat switches them off when they hit.
// The Sword reuses this record for the blade's swing.
#pragma once

#include "actors/Capsule.h"

class StateDigest;

class Shuriken {
public:
    Shuriken() = default;
    virtual ~Shuriken() = default;

    // Throws the star from (x, y) along (dx, dy), which need not be
    // normalised. Called by the Ninja on its first idle star.
    virtual void Launch(float x, float y, float dx, float dy);
    // One frame of flight; called by the world after the player's update.
    virtual void Update();
    // Draws the spinning star relative to the camera.
    virtual void Draw();
    // Appends every field to a replay checksum (the image handle aside).
    virtual void AddState(StateDigest& digest) const;

    float Speed = 0.0F;  // pixels per frame
    int Live = 0;        // star: updates of flight left, 0 = idle; sword: 1 while swinging
    float X = 0.0F;
    float Y = 0.0F;
    float Vx = 0.0F;
    float Vy = 0.0F;
    Capsule Hit;
    int Image = -1;
};
