#include "world/Combat.h"

#include "actors/Object.h"
#include "actors/player/Ninja.h"

void ResolveCombat(Ninja& /*player*/, Object& /*actor*/) {}
