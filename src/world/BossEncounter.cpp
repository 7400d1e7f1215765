#include "world/BossEncounter.h"

#include "world/World.h"

void RunBossEncounter(World& /*world*/) {}
