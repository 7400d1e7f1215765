// The name of an actor's class ("Crow", "Kulipotch"), for counting what the
// player has beaten and for the summary of a replayed run. Taken from the
// type itself, so a new kind of actor is named without any list to keep.
#pragma once

#include <string>

#include "actors/Object.h"

std::string ActorKind(const Object& actor);
