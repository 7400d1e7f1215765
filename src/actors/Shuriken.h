// The player's weapons. A Shuriken is one of the five throwing stars the
// ninja carries; the Sword reuses its record for the blade's swing. Neither is
// an actor: they sit inside the Ninja, the world updates them right after the
// player and draws them after every actor, and combat switches them off when
// they hit.
#pragma once

#include "actors/Capsule.h"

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

    float Speed = 0.0F;  // pixels per frame
    int Live = 0;        // star: updates of flight left, 0 = idle; sword: 1 while swinging
    float X = 0.0F;
    float Y = 0.0F;
    float Vx = 0.0F;
    float Vy = 0.0F;
    Capsule Hit;
    int Image = -1;
};

class Sword : public Shuriken {
public:
    // One frame of a swing: the blade follows the player's mirrored position.
    void Update() override;
    // Draws the slash during the last ten frames of a swing.
    void Draw() override;

    int Duration = 0;  // frames a swing lasts
    int Timer = 0;     // frames left in the current swing
    int Facing = 0;    // side of the swing, 1 = left
    int Reach = 0;     // pixels from the player's centre to the blade
};
