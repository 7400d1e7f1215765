/*
 * Ages a still slash and refreshes its hitbox each update.
 */
#include "actors/projectiles/SwordHitting.h"

#include "play/Assets.h"

SwordHitting::SwordHitting() : EnemyProjectile(Radius, &assets::SwordImage) {}

void SwordHitting::Update() {
    GrowOlder(Lifetime);
    UpdateHitbox();
    StayUntouchable();
}

// A nonzero Facing mirrors the image.
void SwordHitting::Paint() { DrawAt(Frame(0), 0, 0, Facing != 0); }
