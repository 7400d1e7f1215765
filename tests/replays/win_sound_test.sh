#!/usr/bin/env bash
# The winning run's sound: replayed headless with the kit writing its mix to
# a file, then measured. Nothing may reach full scale, and each track, with
# the effects played over it, must come out within its loudness window: the
# stage walk about -21 LUFS, the boss fight about 3 LU above it on purpose,
# the title under the credits (music alone, no effects) about -29 LUFS.
#
#   win_sound_test.sh PROGRAM MIX_CHECK RUN.vkr
set -euo pipefail
program=$1
check=$2
run=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
VASKOREL_MIX_WAV="$work/win.wav" "$program" --replay "$run" --headless >/dev/null
"$check" "$work/win.wav" \
    --window 'Music\nin12p7.mp3' -22.8 -19.8 \
    --window 'Music\ninboss2.mp3' -20.0 -17.0 \
    --window 'Music\nin2.mp3' -30.2 -27.2 \
    --above 'Music\ninboss2.mp3' 'Music\nin12p7.mp3' 1.7 3.7
