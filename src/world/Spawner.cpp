#include "world/Spawner.h"

#include "world/World.h"

void SpawnEnemies(World& /*world*/) {}
