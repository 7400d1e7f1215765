#!/usr/bin/env bash
# The shipped winning run, watched in a real window under Xvfb as a person
# would watch it: the credits roll must appear on screen, the run must end
# back on the title, and the window prints the same summary as headless.
#
#   win_window_test.sh PROGRAM RUN.vkr RUN.summary
set -euo pipefail
source "$(dirname "$0")/../support/x_session.sh"

program=$1
run=$2
expected=$3
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/window.err" ] && sed 's/^/stderr: /' "$work/window.err" >&2
    exit 1
}

start_window_manager

"$program" --replay "$run" >"$work/window.txt" 2>"$work/window.err" &
game_pid=$!

# The credits are white lines on black: a screen almost black overall, with
# some light in the column where the lines start, and nothing at its right.
# They roll for fifteen seconds, so five shots in a row must see them (the
# first dark frames of a map's fade-in, under the hit-point bar, may pass once).
credits=no
seen=0
while kill -0 "$game_pid" 2>/dev/null; do
    sleep 1
    import -window root "$work/shot.png" 2>/dev/null || continue
    read -r whole lines right < <(convert "$work/shot.png" \
        \( +clone -format '%[fx:mean] ' -write info: +delete \) \
        \( +clone -crop 800x900+100+0 -format '%[fx:mean] ' -write info: +delete \) \
        -crop 200x900+1400+0 -format '%[fx:mean]\n' info: 2>/dev/null) || continue
    if awk -v w="$whole" -v l="$lines" -v r="$right" 'BEGIN { exit !(w < 0.08 && l > 0.003 && r < 0.001) }'; then
        seen=$((seen + 1))
        [ "$seen" -ge 5 ] && credits=yes
    else
        seen=0
    fi
done
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the replay in the window ended with status $status"
[ "$credits" = yes ] || fail "no screenshot showed the credits roll"
echo "ok: the credits roll was on screen"
diff -u "$expected" "$work/window.txt" || fail "the window's summary differs from $expected"
grep -q '^final-scene title$' "$work/window.txt" || fail "the run did not end on the title"
echo "ok: the window replay ends on the title with the shipped summary"
