#include "world/WorldHooks.h"

#include "actors/Object.h"
#include "world/World.h"

// The enemies, combat, events and the boss arrive step by step; until then
// their steps do nothing and the ninja plays alone.

void SpawnEnemies(World& /*world*/) {}

void ResolveCombat(World& /*world*/, Object& /*actor*/) {}

void RunEvents(World& /*world*/) {}
