// The player's sword. It reuses the star's record for the blade's swing: the
// world updates it right after the player and draws it after every actor,
// and combat switches it off when it hits.
#pragma once

#include "actors/player/Shuriken.h"

class Sword : public Shuriken {
public:
    // One frame of a swing: the blade follows the player's mirrored position.
    void Update() override;
    // Draws the slash during the last ten frames of a swing.
    void Draw() override;
    void AddState(StateDigest& digest) const override;

    int Duration = 0;  // frames a swing lasts
    int Timer = 0;     // frames left in the current swing
    int Facing = 0;    // side of the swing, 1 = left
    int Reach = 0;     // pixels from the player's centre to the blade
};
