#include "actors/projectiles/EnemyProjectile.h"

#include "actors/CapsuleShapes.h"
#include "actors/StateDigest.h"

EnemyProjectile::EnemyProjectile(int32_t bodyRadius, const int* image)
    : Object(1, bodyRadius, image, false), radius(bodyRadius) {
    Hit = actors::Disc(0.0F, 0.0F, bodyRadius);
}

void EnemyProjectile::UpdateHitbox() { Hit = actors::Disc(X, Y, radius); }

void EnemyProjectile::GrowOlder(int lifetime) {
    Age += 1;
    if (Age > lifetime) {
        Hp = 0;
    }
}

void EnemyProjectile::AddState(StateDigest& digest) const {
    Object::AddState(digest);
    digest.Fields(Age, radius);
}
