#include "actors/enemies/Enemy.h"

#include "play/Assets.h"

Enemy::Enemy(enemies::KindIndex kind, int32_t startHp)
    : Object(startHp, HalfTile, assets::EnemyFrames[kind], true), kind_(kind) {}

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
