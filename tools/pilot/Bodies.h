// What the pilots know about each kind of actor, in one place: where its body
// is to be aimed at, whether it is an enemy's slash or star (it hurts but
// cannot be fought), and the kind a death by it is blamed on.
#pragma once

#include <string>

class Object;

namespace pilot {

// Where a star should go to meet the actor's body, not its reference point.
void BodyCentre(const Object& actor, float& x, float& y);
// A samurai's slash or an enemy ninja's star: nothing to aim at.
bool IsProjectile(const Object& actor);
// The enemy kind a hit by this actor is blamed on: its own, or for a slash
// or a star the kind that made it ("Spider", "WeakSamurai").
std::string KindName(const Object& actor);

}  // namespace pilot
