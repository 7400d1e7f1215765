#!/usr/bin/env bash
# Record and replay in a real window: a run is played under Xvfb with real
# mouse and key events (so the tap timing comes from the wall clock) and
# recorded; it is then replayed in the window and headless. The three
# summaries must be the same.
#
#   replay_window_test.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../support/x_session.sh"

program=$1
fail() {
    echo "FAIL: $*" >&2
    for f in "$work"/*.err; do [ -s "$f" ] && sed "s|^|$(basename "$f"): |" "$f" >&2; done
    exit 1
}

start_window_manager

# Full screen on a 1600 x 900 display: screen points are drawing-area points.
"$program" --record "$work/run.replay" >"$work/recorded.txt" 2>"$work/record.err" &
game_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$game_pid" | head -1) || true
[ -n "$window" ] || fail "no window of the game found"
timeout 20 xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 2
press() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool mousedown 1; }
xdotool mousemove 300 300; sleep 0.5
press 1200 630; sleep 0.2; xdotool mouseup 1; sleep 1        # 始める
press 1300 450                                                  # drag to the right
for x in $(seq 1290 -10 1100); do xdotool mousemove "$x" 450; sleep 0.03; done
xdotool mousemove 1100 470; sleep 0.5; xdotool mouseup 1       # a jump at the end
press 850 450; xdotool mousemove 930 450; sleep 0.1; xdotool mouseup 1   # a star
sleep 0.3; press 1300 300; sleep 0.05; xdotool mouseup 1       # a quick tap: the sword
sleep 0.5; xdotool key Escape; sleep 0.5; xdotool key Escape; sleep 1    # pause and back
# SIGTERM closes the window the way the desktop does; the close is recorded.
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the recording run ended with status $status"
grep -q ' scene play$' "$work/recorded.txt" || fail "the recorded run never played: $(cat "$work/recorded.txt")"
echo "ok: recorded $(head -1 "$work/recorded.txt"):"; cat "$work/recorded.txt"

"$program" --replay "$work/run.replay" --headless >"$work/headless.txt" 2>"$work/headless.err" ||
    fail "the headless replay failed"
diff -u "$work/recorded.txt" "$work/headless.txt" || fail "the headless replay differs from the run"
echo "ok: the headless replay prints the run's summary"

timeout 120 "$program" --replay "$work/run.replay" >"$work/window.txt" 2>"$work/window.err" ||
    fail "the replay in the window failed"
diff -u "$work/recorded.txt" "$work/window.txt" || fail "the replay in the window differs from the run"
echo "ok: the replay in the window prints the run's summary"
