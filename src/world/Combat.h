// Combat between the player and one slot actor: contact hurts the player,
// the player's stars and sword hurt the actor. Every hit costs one hit point.
#pragma once

class Ninja;
class Object;

// Contact, then the five stars in order, then the sword, for one slot actor
// right after its update and terrain collision. Sets PlayerDead when the
// contact took the player's last hit point. Called by FrameUpdate per slot.
void ResolveCombat(Ninja& player, Object& actor);
