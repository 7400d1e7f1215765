// A samurai: walks toward a player within 600 pixels and stops 188 pixels
// short; when the player is that close (sideways only) it asks the world for
// a sword slash in front of itself every 30 frames. Farther away it wanders
// at random. The slash itself is a separate actor the event step creates.
#pragma once

#include "actors/enemies/Enemy.h"

class WeakSamurai : public Enemy {
public:
    // Hp 2, an upright capsule of radius 48, the samurai's images. The
    // spawner places it.
    WeakSamurai();

    void AddState(StateDigest& digest) const override;

    float WalkSpeed = 2.0F;  // pixels per frame
    int SightRange = 600;    // sideways distance under which it chases
    int WanderTimer = 0;     // frames left in this wander step; a new one below 0
    int WanderDir = 0;       // -1, 0 or +1
    int SlashCooldown = 0;   // frames before the next slash request

private:
    // Chase or wander on the ground, and post a slash request into
    // PlayGlobals when the player is in reach.
    void Act() override;
    // The walking image of its position.
    void Paint() override;
};
