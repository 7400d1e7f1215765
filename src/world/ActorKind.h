// The name of an actor's kind ("Crow", "Kulipotch"), for counting what the
// player has beaten and for the summary of a replayed run: an enemy's from
// its row of the enemy kinds, any other actor's from its class.
#pragma once

#include <string>

#include "actors/Object.h"

std::string ActorKind(const Object& actor);
