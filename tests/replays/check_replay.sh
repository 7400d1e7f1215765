#!/usr/bin/env bash
# Replays a shipped run headless and compares its summary with the one
# committed beside it. A deliberate change to the game that alters a run
# regenerates both with vaskorel-pilot (see README), and the summary's diff
# is reviewed in the commit.
#
#   check_replay.sh PROGRAM RUN.vkr RUN.summary
set -uo pipefail
program=$1
run=$2
expected=$3
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
if ! "$program" --replay "$run" --headless > "$actual"; then
    echo "$run: the replay did not finish cleanly" >&2
    exit 1
fi
if ! diff -u "$expected" "$actual"; then
    echo "$run: the summary differs from $expected" >&2
    exit 1
fi
