// Reading a replay file from disk, refusing anything that is not a whole,
// undamaged replay of this game's format.
#pragma once

#include <string>

#include "replay/Replay.h"

namespace replay {

// Reads and checks `path`. On failure returns false and sets `error` to one
// line without the path ("cannot open: No such file or directory", "a
// replay of format version 2, ...", "truncated: ...", "damaged: ..."). The
// memory taken is bounded by the format's limits whatever the file holds.
bool ReadReplayFile(const std::string& path, Replay& out, std::string& error);

}  // namespace replay
