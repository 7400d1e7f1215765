#include "actors/projectiles/ShurikenHitting.h"

#include "play/Assets.h"

ShurikenHitting::ShurikenHitting() : EnemyProjectile(Radius, &assets::ShurikenImage) {}

void ShurikenHitting::Update() {
    GrowOlder(Lifetime);
    // No acceleration: the motion adds 0 to the speeds.
    FinishMotion();
    StayUntouchable();
}

void ShurikenHitting::Draw() {
    // Unlike every other actor it has no blink: drawn whatever the timer.
    DrawAt(Frame(0), 0, 0, false, static_cast<double>(Age) * -0.5);
}
