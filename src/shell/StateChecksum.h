// Checksums of everything play goes on from: the scene machine, the
// play-wide flags and counters, the boss's game-wide statics, the random
// generator, the current map's grids, the player with its stars and sword,
// and every field of every slot actor. Handles of images, sounds and fonts
// are left out (they depend on what loaded before, not on play), and so is
// the music last seen or asked to play, which changes only what is heard.
#pragma once

#include <cstdint>

#include "actors/StateDigest.h"
#include "shell/ShellState.h"

namespace shell {

// Appends the state to digest. The map's grids are the bulk of it and change
// only as enemies are spawned, so a check taken every frame may leave them
// out and take them at the moments it reports.
void AddGameState(StateDigest& digest, const ShellState& state, bool withGrids);

// Extends a running CRC-32 by the digest's bytes (0 starts one).
uint32_t ExtendChecksum(uint32_t crc, const StateDigest& digest);

// The CRC-32 of the whole state, grids included.
uint32_t StateChecksum(const ShellState& state);

}  // namespace shell
