// Combat between the player and one slot actor: contact hurts the player,
// the player's stars and sword hurt the actor. Every hit costs one hit point.
#pragma once

class Ninja;
class Object;

// Contact, then the five stars in order, then the sword, for one slot actor
// right after its update and terrain collision. Sets PlayerDead when the
// contact took the player's last hit point. Called by FrameUpdate per slot.
void ResolveCombat(Ninja& player, Object& actor);

// The actor touching the player costs the player a hit point and throws it
// backwards with 60 frames of invincibility. Returns 1 when this contact
// took the last hit point (or none was left), else 0. Changes only the
// player; ResolveCombat calls it while the player is not invincible.
int ApplyContactDamage(const Object& actor, Ninja& player);
