// What the two enemy projectiles share: a disc-shaped actor that ignores the
// terrain, starts with one hit point, counts its updates and ends itself
// after a fixed number of them. Both hold their invincibility at 60 on every
// update, so the player's stars and sword never spend themselves on them.
#pragma once

#include <cstdint>

#include "actors/Object.h"

class EnemyProjectile : public Object {
public:
    // The disc of the projectile's radius around its position.
    void UpdateHitbox() final;
    void AddState(StateDigest& digest) const override;

    int Age = 0;  // updates since creation

protected:
    // A projectile at the origin drawn with the single image *image; its
    // creator places it.
    EnemyProjectile(int32_t radius, const int* image);
    // Counts this update; past `lifetime` updates the hit points drop to 0.
    // The projectile still hurts in this frame's contact test, then the world
    // removes it before the drawing pass.
    void GrowOlder(int lifetime);
    // The held timer that keeps the player's weapons off it.
    void StayUntouchable() { InvincibleTimer = HurtTime; }

private:
    int32_t radius;
};
