// A throwing star thrown by an enemy ninja: a disc of radius 40 flying at a
// constant velocity, through walls and off the map, that hurts the player on
// contact for 101 frames and is drawn on 100. The event step creates it where
// an enemy ninja asked for a throw and aims it at the player.
#pragma once

#include "actors/projectiles/EnemyProjectile.h"

class ShurikenHitting : public EnemyProjectile {
public:
    static constexpr int Radius = 40;
    static constexpr int Lifetime = 100;  // updates before the one that ends it

    // A star at rest at the origin; the event step places and aims it.
    ShurikenHitting();

    // Ages the star, ending it in its 101st update, and moves it on.
    void Update() override;
    // The star image, spinning half a radian backwards per update.
    void Draw() override;
};
