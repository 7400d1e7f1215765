#!/usr/bin/env bash
# The built program's command line, case by case: exit status, and what it
# prints on stdout and stderr. Runs without a display, so an accepted option
# gets as far as opening the window and fails there with status 1.
#
#   command_line_test.sh PROGRAM VERSION
set -uo pipefail

program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Replay files the program must refuse, each with one line and status 2.
header() {  # header VERSION FRAMES RECORD_LENGTH: a 32-byte replay header, CRC 0
    printf 'VASKRPLY'
    printf "\x$(printf %02x "$1")\x00\x00\x00"
    printf "\x$(printf %02x "$2")\x00\x00\x00"
    printf '\x07\x00\x00\x00\x00\x00\x00\x00'
    printf "\x$(printf %02x "$3")\x00\x00\x00"
    printf '\x00\x00\x00\x00'
}
printf 'not a replay at all, just text\n' >"$work/garbage.replay"
header 2 0 0 >"$work/version2.replay"
header 1 1 2 | head -c 20 >"$work/cut.replay"
header 1 1 2 >"$work/short.replay"
{ header 1 1 2; printf '\x00\x01'; } >"$work/damaged.replay"

# arguments | status | stdout (Perl regex over the whole output) | stderr
cases=(
  "--help|0|^Vaskorel: .*Usage: vaskorel \[OPTIONS\].*--version.*--window.*--fullscreen.*Alt\+Enter|^$"
  "-h|0|^Vaskorel: .*Usage: vaskorel|^$"
  "--version|0|^vaskorel ${version//./\\.}$|^$"
  "--window --version|0|^vaskorel ${version//./\\.}$|^$"
  "--window|1|^$|no display could be opened"
  "--fullscreen|1|^$|no display could be opened"
  "|1|^$|no display could be opened"
  "--windowed|2|^$|^vaskorel: [^\n]*--windowed[^\n]*\nVaskorel: .*Usage: vaskorel"
  "extra|2|^$|^vaskorel: [^\n]*extra[^\n]*\nVaskorel: .*Usage: vaskorel"
  "--window=yes|2|^$|^vaskorel: [^\n]*window[^\n]*\nVaskorel: .*Usage: vaskorel"
  "--window --fullscreen|2|^$|^vaskorel: --window excludes --fullscreen\nVaskorel: .*Usage: vaskorel"
  "--help|0|--record FILE.*--replay FILE.*--headless|^$"
  "--headless|2|^$|^vaskorel: --headless requires --replay\nVaskorel: .*Usage: vaskorel"
  "--replay|2|^$|^vaskorel: [^\n]*--replay[^\n]*\nVaskorel: .*Usage: vaskorel"
  "--record $work/a --replay $work/b|2|^$|^vaskorel: --record excludes --replay\nVaskorel: .*Usage: vaskorel"
  "--replay $work/missing.replay --headless|2|^$|^vaskorel: $work/missing.replay: cannot open: no such file$"
  "--replay $work/garbage.replay --headless|2|^$|^vaskorel: $work/garbage.replay: not a Vaskorel replay$"
  "--replay $work/version2.replay --headless|2|^$|^vaskorel: $work/version2.replay: a replay of format version 2, but this game plays version 1$"
  "--replay $work/cut.replay --headless|2|^$|^vaskorel: $work/cut.replay: truncated: the header is incomplete$"
  "--replay $work/short.replay --headless|2|^$|^vaskorel: $work/short.replay: truncated: 0 of 2 bytes of input are present$"
  "--replay $work/damaged.replay|2|^$|^vaskorel: $work/damaged.replay: damaged: the input does not match its checksum$"
  "--record $work/no/such/dir/run.replay|2|^$|^vaskorel: $work/no/such/dir/run.replay: cannot write: No such file or directory$"
)

# Matches the whole output as one text (a dot also matches a line break);
# "^$" means no output at all.
matches() {
    if [ "$1" = '^$' ]; then
        [ ! -s "$2" ]
    else
        # $(<file) drops the final line break, so "$" means the very end.
        printf '%s' "$(<"$2")" | grep -Pzq -- "(?s)$1"
    fi
}

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r args want_status want_out want_err <<<"$entry"
    # shellcheck disable=SC2086 # the arguments are words on purpose
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" $args >"$work/out" 2>"$work/err"
    status=$?
    problems=()
    [ "$status" -eq "$want_status" ] || problems+=("status $status, want $want_status")
    matches "$want_out" "$work/out" || problems+=("stdout does not match $want_out")
    matches "$want_err" "$work/err" || problems+=("stderr does not match $want_err")
    if ((${#problems[@]})); then
        failures=$((failures + 1))
        echo "FAIL: vaskorel $args: ${problems[*]}"
        sed 's/^/  stdout: /' "$work/out"
        sed 's/^/  stderr: /' "$work/err"
    else
        echo "ok: vaskorel $args -> $status"
    fi
done

# Cases the word-split table cannot hold: empty names, a line break in a
# name, a named pipe as a replay. odd NAME STATUS STDERR ARGUMENTS...
mkfifo "$work/pipe.replay"
odd() {
    local name=$1 want_status=$2 want_err=$3
    shift 3
    timeout 20 env -u DISPLAY "$program" "$@" >"$work/out" 2>"$work/err"
    local status=$? problems=()
    [ "$status" -eq "$want_status" ] || problems+=("status $status, want $want_status")
    matches '^$' "$work/out" || problems+=("stdout is not empty")
    matches "$want_err" "$work/err" || problems+=("stderr does not match $want_err")
    if ((${#problems[@]})); then
        failures=$((failures + 1))
        echo "FAIL: $name: ${problems[*]}"
        sed 's/^/  stderr: /' "$work/err"
    else
        echo "ok: $name -> $status"
    fi
}
odd 'an empty record name' 2 '^vaskorel: --record: an empty file name$' --record ''
odd 'an empty replay name' 2 '^vaskorel: --replay: an empty file name$' --replay '' --headless
odd 'a line break in a path' 2 '^vaskorel: [^\n]*/x\\nvaskorel: forged: cannot open: no such file$' \
    --replay "$work/x
vaskorel: forged" --headless
odd 'a named pipe as the replay' 2 '^vaskorel: [^\n]*/pipe\.replay: cannot open: a named pipe, not a file$' \
    --replay "$work/pipe.replay" --headless
# Standard output that cannot take the text: said, and not status 0.
header 1 0 0 >"$work/empty.replay"
"$program" --replay "$work/empty.replay" --headless >/dev/full 2>"$work/err"
status=$?
if [ "$status" -eq 1 ] && grep -q '^vaskorel: cannot write the summary: No space left on device$' "$work/err"; then
    echo "ok: a summary onto a full disk -> $status"
else
    failures=$((failures + 1))
    echo "FAIL: a summary onto a full disk: status $status, stderr: $(cat "$work/err")"
fi
for option in --help --version; do
    "$program" "$option" >/dev/full 2>"$work/err"
    status=$?
    if [ "$status" -ne 0 ] && grep -q '^vaskorel: cannot write the text asked for: No space left on device$' "$work/err"; then
        echo "ok: $option onto a full disk -> $status"
    else
        failures=$((failures + 1))
        echo "FAIL: $option onto a full disk: status $status, stderr: $(cat "$work/err")"
    fi
done
exit $((failures > 0))
