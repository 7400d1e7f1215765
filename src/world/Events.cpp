#include "world/Events.h"

#include "world/World.h"

void RunEvents(World& /*world*/) {}
