// The fight against the boss, staged by a small state machine: silence and
// freeze, the boss appears, the fight with its own music and hit-point bar,
// and the win once the boss is gone.
#pragma once

class World;

// One frame of the encounter. Called by the event step on every frame from
// the one in which the player stepped on a boss trigger.
void RunBossEncounter(World& world);
