// The zone of a samurai's sword slash: a still disc of radius 100 that hurts
// the player on contact for 21 frames and is drawn on 20. The event step
// creates it where a samurai asked for a slash, facing the samurai's way.
#pragma once

#include "actors/projectiles/EnemyProjectile.h"

class SwordHitting : public EnemyProjectile {
public:
    static constexpr int Radius = 100;
    static constexpr int Lifetime = 20;  // updates before the one that ends it

    // A slash at the origin; the event step places and faces it.
    SwordHitting();

    // Ages the slash, ending it in its 21st update; it never moves.
    void Update() override;
    // The slash image, mirrored when it faces left.
    void Paint() override;
};
