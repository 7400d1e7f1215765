#include "actors/enemies/Enemy.h"

#include "actors/CapsuleShapes.h"
#include "play/Assets.h"

Enemy::Enemy(enemies::KindIndex kind, int32_t startHp)
    : Object(startHp, HalfTile, assets::EnemyFrames[kind], true), kind_(kind) {
    UpdateHitbox();
}

void Enemy::UpdateHitbox() {
    switch (Kind().Body) {
    case EnemyBody::Round:
        Hit = actors::Disc(X, Y, Hit.Radius);
        break;
    case EnemyBody::Upright:
        Hit = actors::Upright(X, Y, HalfSize, Hit.Radius);
        break;
    case EnemyBody::Lying:
        Hit = actors::Lying(X, Y, HalfSize, Hit.Radius);
        break;
    }
}

void Enemy::Update() {
    Act();
    if (Falls && Airborne) {
        FallUnderGravity();
    }
    // The limit runs before the acceleration is added, so the speed overshoots
    // it by one frame's acceleration; the enemies' feel was tuned so.
    if (SpeedLimit > 0.0F) {
        if (Vx > SpeedLimit) {
            AccelX = 0.0F;
            Vx = SpeedLimit;
        } else if (Vx < -SpeedLimit) {
            AccelX = 0.0F;
            Vx = -SpeedLimit;
        }
    }
    if (FacesMotion) {
        FaceFromVelocity();
    }
    if (Cooldown != nullptr && *Cooldown > 0) {
        *Cooldown -= 1;
    }
    FinishMotion();
}
