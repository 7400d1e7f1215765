/*
 * Sorts actors with dynamic_cast, so a subclass of a listed type is handled like that type, and
 * blames the two projectile types on a fixed enemy kind while other actors go to ActorKind.
 */
#include "Bodies.h"

#include "actors/enemies/Boar.h"
#include "actors/enemies/WeakNinja.h"
#include "actors/enemies/WeakSamurai.h"
#include "actors/enemies/Wolf.h"
#include "actors/projectiles/ShurikenHitting.h"
#include "actors/projectiles/SwordHitting.h"
#include "world/ActorKind.h"

namespace pilot {

void BodyCentre(const Object& actor, float& x, float& y) {
    x = actor.X;
    y = actor.Y;
    // A boar at (500, 300) is aimed at (452, 300) and a samurai there at (500, 252); other actors
    // keep their reference point.
    if (dynamic_cast<const Boar*>(&actor) != nullptr || dynamic_cast<const Wolf*>(&actor) != nullptr) {
        x -= 48.0F;
    } else if (dynamic_cast<const WeakSamurai*>(&actor) != nullptr ||
               dynamic_cast<const WeakNinja*>(&actor) != nullptr) {
        y -= 48.0F;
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
