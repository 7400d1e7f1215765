// Enemies are not created when a map loads: the mover grid marks where each
// one waits, and the spawner creates it when the view comes near its cell.
#pragma once

class World;

// Creates enemies from the mover cells in and around the previous frame's
// view, into the lowest free slots, and consumes every cell it reads while a
// slot is free. Called by FrameUpdate before the player moves.
void SpawnEnemies(World& world);
