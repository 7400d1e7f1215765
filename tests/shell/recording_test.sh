#!/usr/bin/env bash
# Recordings ended every way a player's game can end, as a table: each case
# records in a real window under Xvfb, ends the game its way, and checks the
# file left behind: readable, holding the frames played (all of them, or up
# to the last second for a kill), and replaying to the summary the run
# printed when it printed one.
#
#   recording_test.sh PROGRAM
set -uo pipefail
source "$(dirname "$0")/../support/x_session.sh"

program=$1
export SDL_AUDIODRIVER=dummy
# Job control: background games do not start with SIGINT ignored.
set -m
failures=0
fail() {
    failures=$((failures + 1))
    echo "FAIL: $case_name: $*"
    for f in "$dir"/*.err; do [ -s "$f" ] && sed "s|^|  $(basename "$f"): |" "$f"; done
}

# start_game FILE [DISPLAY]: records into FILE in a window; sets game_pid.
start_game() {
    DISPLAY=${2:-$DISPLAY} "$program" --window --record "$1" >"$dir/played.txt" 2>"$dir/played.err" &
    game_pid=$!
    for _ in $(seq 200); do [ -e "$1.part" ] && break; sleep 0.05; done
    # Some moves, so the records are not all idle frames.
    for x in 100 400 700 1000; do DISPLAY=${2:-$DISPLAY} xdotool mousemove "$x" 300 2>/dev/null; sleep 0.5; done
    sleep 1
}

# end_game SIGNAL: sends it and waits; sets status.
end_game() {
    kill -"$1" "$game_pid" 2>/dev/null
    status=0
    wait "$game_pid" || status=$?
    game_pid=
}

# replays FILE: its headless replay's summary in $dir/replayed.txt; the
# number of frames it kept in $kept.
replays() {
    "$program" --replay "$1" --headless >"$dir/replayed.txt" 2>"$dir/replay.err" || {
        fail "the replay of $(basename "$1") is refused: $(cat "$dir/replay.err")"
        return 1
    }
    kept=$(sed -n 's/^frames //p' "$dir/replayed.txt")
}

# A closed run: status 0, the file in place, its replay the run's summary.
expect_whole() {
    [ "$status" -eq 0 ] || fail "status $status, want 0"
    [ ! -e "$1.part" ] || fail "the .part file is left behind"
    replays "$1" || return
    diff -u "$dir/played.txt" "$dir/replayed.txt" >"$dir/diff.err" || fail "the replay's summary differs from the run's"
    [ "${kept:-0}" -ge 60 ] || fail "only ${kept:-0} frames kept"
}

case_name=
for case_name in SIGTERM SIGINT SIGHUP SIGKILL existing-file two-writers closed-stderr file-size-limit X-server-gone; do
    dir=$work/$case_name
    mkdir -p "$dir"
    failed_before=$failures
    kept=
    file=$dir/run.vkr
    case $case_name in
    SIGTERM | SIGINT | SIGHUP)
        start_game "$file"
        end_game "${case_name#SIG}"
        expect_whole "$file"
        ;;
    SIGKILL)
        # What was handed to the system a second before the kill is there.
        start_game "$file"
        end_game KILL
        [ ! -e "$file" ] || fail "an unfinished recording took the file's name"
        replays "$file.part" || continue
        grep -q "an unfinished recording (the game stopped before closing it); playing its $kept whole frames" \
            "$dir/replay.err" || fail "the replay does not say it is unfinished: $(cat "$dir/replay.err")"
        [ "${kept:-0}" -ge 120 ] || fail "only ${kept:-0} frames kept of about three seconds played"
        ;;
    existing-file)
        printf 'an older recording' >"$file"
        start_game "$file"
        [ "$(cat "$file")" = 'an older recording' ] || fail "the existing file changed while recording"
        end_game TERM
        expect_whole "$file"
        ;;
    two-writers)
        start_game "$file"
        "$program" --window --record "$file" >"$dir/second.txt" 2>"$dir/second.err"
        second=$?
        [ "$second" -eq 2 ] || fail "the second game ended with $second, want 2"
        grep -qx "vaskorel: $file: another game is recording into this file" "$dir/second.err" ||
            fail "the second game does not say why"
        end_game TERM
        expect_whole "$file"
        ;;
    closed-stderr)
        # The game's messages must not land in the recording.
        DISPLAY=$DISPLAY "$program" --window --record "$file" >"$dir/played.txt" 2>&- &
        game_pid=$!
        sleep 4
        end_game TERM
        expect_whole "$file"
        ;;
    file-size-limit)
        # One kilobyte: the limit is met within seconds (about 500 idle
        # frames, fewer with moves); the game says so once and plays on.
        (ulimit -f 1; exec "$program" --window --record "$file" >"$dir/played.txt" 2>"$dir/played.err") &
        game_pid=$!
        for x in $(seq 100 7 1500); do xdotool mousemove "$x" $((x % 800 + 50)) 2>/dev/null; sleep 0.01; done
        for _ in $(seq 300); do grep -q 'File too large' "$dir/played.err" && break; sleep 0.1; done
        sleep 1.5
        kill -0 "$game_pid" 2>/dev/null || fail "the game stopped at the limit"
        end_game TERM
        [ "$status" -eq 1 ] || fail "status $status, want 1 after a failed recording"
        [ "$(grep -c 'cannot write the recording: File too large; the game goes on without recording' "$dir/played.err")" -eq 1 ] ||
            fail "the failure is not said exactly once"
        mv "$dir/played.err" "$dir/limit.log"
        replays "$file.part" || continue
        [ "${kept:-0}" -ge 100 ] || fail "only ${kept:-0} frames kept before the limit"
        ;;
    X-server-gone)
        # A display of its own, taken away while the game records.
        Xvfb -displayfd 3 -screen 0 1600x900x24 3>"$dir/display" >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
        start_game "$file" ":$(cat "$dir/display")"
        kill "$xvfb_pid"
        wait "$xvfb_pid" 2>/dev/null
        status=0
        wait "$game_pid" || status=$?
        game_pid=
        recorded=$file
        [ -e "$file" ] || recorded=$file.part
        replays "$recorded" || continue
        [ "${kept:-0}" -ge 120 ] || fail "only ${kept:-0} frames kept of about three seconds played"
        ;;
    esac
    [ "$failures" -eq "$failed_before" ] && echo "ok: $case_name: ${kept:-?} frames kept"
done
exit $((failures > 0))
