// The event step of a play frame: what the cell under the player asks for,
// map changes, instant death, the boss encounter, the death fade, the
// enemies' projectile requests and the fade-in veil.
#pragma once

#include <memory>

class Object;
class World;

// One event step. Whatever it draws lies over the scene and under the
// heads-up display. Called by FrameUpdate after the scene is drawn.
void RunEvents(World& world);

// Loads the map the event step chose (the World's Map->MapIndex): a fresh
// start on it with every enemy back in its mover cell, its background chosen,
// under a new fade-in. Called by the event step; benchmarks and window tests
// change maps through it the same way.
void EnterMap(World& world);

// Fills the empty slot with a samurai's slash built from the pending slash
// request, and clears the request. Called by the event step.
void SpawnSwordHitting(std::unique_ptr<Object>& slot);
// Fills the empty slot with an enemy ninja's star built from the pending
// throw request, aimed at the player's position at speed 20, and clears the
// request. Called by the event step.
void SpawnShurikenHitting(std::unique_ptr<Object>& slot);
