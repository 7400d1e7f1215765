#!/usr/bin/env bash
# The layer check on this tree, and on a small tree where each kind of wrong
# include must be caught (so a check that quietly stopped looking would fail).
set -euo pipefail
check=$1 src=$2
"$check" "$src"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{kit,stage,play,replay,actors,world,shell}
printf '#include "kit/Kit.h"\n#include "world/World.h"\n' >"$tree/shell/Shell.cpp"
printf '#include "play/FrameInput.h"\n' >"$tree/replay/ReplayFile.cpp"
"$check" "$tree" >/dev/null || { echo "a tree that follows the layers was refused"; exit 1; }

fails() {  # fails FILE LINE: that one include alone must be caught, in FILE
  local file=$1 line=$2 out
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include <vector>\n%s\n' "$line" >"$tree/$file"
  if out=$("$check" "$tree" 2>/dev/null); then
    echo "not caught: $file: $line"; exit 1
  fi
  grep -q "^$file:" <<<"$out" || { echo "caught, but not in $file: $out"; exit 1; }
  rm "$tree/$file"
}
fails actors/Object.h '#include "world/World.h"'
fails actors/Object.cpp '#include "shell/Shell.h"'
fails world/World.cpp '#include "replay/Replay.h"'
fails play/Assets.h '#include "actors/Object.h"'
fails stage/StageMap.cpp '#include "play/PlayGlobals.h"'
fails kit/Kit.cpp '#include "stage/StageMap.h"'
fails replay/Replay.h '#include "actors/Object.h"'
fails world/World.h '#include <SDL2/SDL.h>'
fails play/Assets.cpp '#include <SDL.h>'
# A new folder must be given its place among the layers.
fails physics/Thing.cpp '#include "kit/Kit.h"'
rmdir "$tree/physics"
echo "layer check: the tree passes and every wrong include is caught"
