#include "Bodies.h"

#include "actors/enemies/Enemy.h"
#include "actors/projectiles/ShurikenHitting.h"
#include "actors/projectiles/SwordHitting.h"
#include "world/ActorKind.h"

namespace pilot {

void BodyCentre(const Object& actor, float& x, float& y) {
    x = actor.X;
    y = actor.Y;
    const auto* enemy = dynamic_cast<const Enemy*>(&actor);
    if (enemy == nullptr) {
        return;
    }
    constexpr float Half = Enemy::HalfTile;
    if (enemy->Kind().Body == EnemyBody::Lying) {
        x -= Half;
    } else if (enemy->Kind().Body == EnemyBody::Upright) {
        y -= Half;
    }
}

bool IsProjectile(const Object& actor) {
    return dynamic_cast<const SwordHitting*>(&actor) != nullptr ||
           dynamic_cast<const ShurikenHitting*>(&actor) != nullptr;
}

std::string KindName(const Object& actor) {
    if (dynamic_cast<const SwordHitting*>(&actor) != nullptr) {
        return "WeakSamurai";
    }
    if (dynamic_cast<const ShurikenHitting*>(&actor) != nullptr) {
        return "WeakNinja";
    }
    return ActorKind(actor);
}

}  // namespace pilot
