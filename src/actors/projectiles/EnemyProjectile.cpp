/*
 * Rebuilds a projectile's hit disc from its position and ends its life through its hit points.
 */
#include "actors/projectiles/EnemyProjectile.h"

#include "actors/CapsuleShapes.h"

EnemyProjectile::EnemyProjectile(int32_t discRadius, const int* image) : radius(discRadius) {
    TerrainCollision = false;
    Hp = 1;
    Frames = image;
    Hit = actors::Disc(0.0F, 0.0F, discRadius);
}

void EnemyProjectile::UpdateHitbox() { Hit = actors::Disc(X, Y, radius); }

void EnemyProjectile::GrowOlder(int lifetime) {
    Age += 1;
    // Strictly greater: with lifetime 3, the fourth call zeroes Hp.
    if (Age > lifetime) {
        Hp = 0;
    }
}
