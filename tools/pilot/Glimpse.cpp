/*
 * Copies one frame of the world into plain values, so a later reader needs neither the world nor
 * its actors: first the ninja's state, then the live actors near enough to it that are not
 * projectiles.
 */
#include "Glimpse.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Bodies.h"
#include "world/World.h"

namespace pilot {

void Glimpse::Take(const World& world, float halfWidth, float halfHeight) {
    const Ninja& n = *world.Player;
    X = n.X;
    Y = n.Y;
    Vx = n.Vx;
    Airborne = n.Airborne;
    AltForm = n.AltForm;
    Facing = n.Facing;
    InvincibleTimer = n.InvincibleTimer;
    StarIdle = std::any_of(std::begin(n.Stars), std::end(n.Stars), [](const Shuriken& s) { return s.Live == 0; });
    BladeIdle = n.Blade.Live == 0;
    Actors.clear();  // keeps its storage: a glimpse is taken every frame
    for (const auto& slot : world.Slots) {
        if (!slot || slot->Hp <= 0 || IsProjectile(*slot)) {
            continue;
        }
        SeenActor seen;
        BodyCentre(*slot, seen.X, seen.Y);
        // Measured to the body's centre, so an actor only partly inside the extent can be left
        // out.
        if (std::fabs(seen.X - n.X) > halfWidth || std::fabs(seen.Y - n.Y) > halfHeight) {
            continue;
        }
        seen.Hp = slot->Hp;
        seen.InvincibleTimer = slot->InvincibleTimer;
        // The type_info lasts until the program ends, so Kind may outlive the actor.
        const Object& actor = *slot;
        seen.Kind = &typeid(actor);
        Actors.push_back(seen);
    }
}

}  // namespace pilot
