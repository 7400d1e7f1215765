# Sourced by the real-window tests. Re-runs the sourcing script inside a
# fresh X server of exactly the game's size (1600 x 900, or
# $VASKOREL_X_SCREEN such as 1920x1200), gives it a scratch
# folder in $work, stops the game ($game_pid) and the window manager on exit,
# and offers start_window_manager. Source it before anything else runs: the
# script starts again from the top inside the X server.

if [ -z "${VASKOREL_X_SESSION:-}" ]; then
    export VASKOREL_X_SESSION=1
    exec xvfb-run -a -s "-screen 0 ${VASKOREL_X_SCREEN:-1600x900}x24" "$0" "$@"
fi

work=$(mktemp -d)
game_pid=
wm_pid=
x_session_cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    rm -rf "$work"
}
trap x_session_cleanup EXIT

# Starts openbox and waits until it manages the screen, so full-screen and
# focus requests are acted on as on a desktop.
start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}
