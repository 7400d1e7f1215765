// The codes a map's mover and event grids hold, by name. The game, the stage
// tool, the map generator and the tests all spell a cell code through these,
// so a reader never meets a bare 64 and wonders which grid it came from.
#pragma once

#include "stage/EnemyKinds.h"

namespace cells {

// Mover grid: where the player starts and where each enemy waits.
constexpr int Start = 3;
// cells::Crow and the other enemies' codes, from their rows.
#define VASKOREL_ENEMY_CODE(cls, code, ...) constexpr int cls = code;
VASKOREL_ENEMY_KINDS(VASKOREL_ENEMY_CODE)
#undef VASKOREL_ENEMY_CODE
constexpr int Consumed = -1;  // written by the spawner once a cell was read

// Event grid: the boss trigger, the seven exits and the deadly cells.
constexpr int BossTrigger = 2;
constexpr int FirstExit = 16;  // go to map index 0; 16 + i goes to map index i
constexpr int LastExit = 22;
constexpr int Deadly = 64;

// True for an event code that leads to another map.
constexpr bool IsExit(int code) { return code >= FirstExit && code <= LastExit; }
// The map index an exit code leads to.
constexpr int ExitTarget(int code) { return code - FirstExit; }

}  // namespace cells
