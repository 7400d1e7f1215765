#!/usr/bin/env bash
# The same scene drawn by SDL's software renderer and by OpenGL (Mesa under
# Xvfb), full screen on screens of several sizes and shapes (bars above and
# below, bars at the sides, scale above and below 1), compared pixel by
# pixel by the scene program.
#
#   renderer_compare_test.sh SCENE_PROGRAM [WxH ...]
set -euo pipefail

if [ -z "${VASKOREL_X_SCREEN:-}" ]; then
    program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    shift
    sizes=("$@")
    [ ${#sizes[@]} -gt 0 ] || sizes=(1600x900 1920x1080 1920x1200 1280x1024 1200x900 1600x600)
    failed=0
    for size in "${sizes[@]}"; do
        VASKOREL_X_SCREEN=$size "$0" "$program" || failed=1
    done
    exit $failed
fi

source "$(dirname "$0")/../support/x_session.sh"
program=$1
start_window_manager
export SDL_AUDIODRIVER=dummy
for driver in software opengl; do
    # Mesa's OpenGL driver is unloaded at exit with a few blocks of its own
    # still held, which a sanitizer build would report as ours; our code's
    # leaks show in the software run, which runs all of it.
    leaks=1
    [ "$driver" = opengl ] && leaks=0
    if ! ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=$leaks" SDL_RENDER_DRIVER=$driver \
        "$program" shoot "$work/$driver" 2>"$work/$driver.err"; then
        echo "FAIL at $VASKOREL_X_SCREEN: the $driver scene did not draw" >&2
        sed 's/^/  /' "$work/$driver.err" >&2
        exit 1
    fi
    # The kit must say which renderer SDL really gave it.
    grep -q "($driver)" "$work/$driver.err" || {
        echo "FAIL at $VASKOREL_X_SCREEN: asked for $driver, got: $(cat "$work/$driver.err")" >&2
        exit 1
    }
done
if ! "$program" compare "$work/software" "$work/opengl"; then
    keep=$(mktemp -d /tmp/vaskorel-compare-XXXXXX)
    cp -r "$work/software" "$work/opengl" "$keep/"
    echo "FAIL at $VASKOREL_X_SCREEN: software and OpenGL differ; pictures kept in $keep" >&2
    exit 1
fi
echo "ok at $VASKOREL_X_SCREEN"
