// A checksum of everything play goes on from: the scene machine, the
// play-wide flags and counters, the current map's grids, the player with its
// stars and sword, and every slot actor's kind and body. Handles of images,
// sounds and fonts are left out (they depend on what loaded before, not on
// play), and so is the music the kit last reported playing, which changes
// only what is heard.
#pragma once

#include <cstdint>

#include "shell/ShellState.h"

namespace shell {

uint32_t StateChecksum(const ShellState& state);

}  // namespace shell
