// The steps of a play frame that belong to the enemies, combat, events and
// the boss. Each is one function called at its fixed place in
// World::FrameUpdate, so filling one in never moves the frame order.
#pragma once

class Object;
class World;

// Creates enemies from the mover cells near the previous frame's view.
// Runs before the camera moves.
void SpawnEnemies(World& world);

// Contact with the player, then the player's stars, then the sword, for one
// slot actor right after its update and terrain collision.
void ResolveCombat(World& world, Object& actor);

// The event step: the event cell under the player, map changes, instant
// death, the boss encounter, the death fade, the enemies' projectile requests
// and the fade-in veil. Whatever it draws lies over the scene and under the
// heads-up display.
void RunEvents(World& world);
