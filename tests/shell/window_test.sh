#!/usr/bin/env bash
# The real game in a real (virtual) window: Xvfb at 1600 x 900 with openbox,
# input from xdotool, screenshots with ImageMagick. Waits for every state by
# polling screenshots with generous timeouts, so a loaded machine only makes
# it slower.
#
#   window_test.sh BUILD_DIR [SCREENSHOT_OUT]
#
# Runs an installed copy (cmake --install into a temporary prefix) started
# from /, the build tree's copy, and a copy started with --window that is
# switched to full screen and back with Alt+Enter. SCREENSHOT_OUT, when given, receives a
# frame of play for the README.
set -euo pipefail

source "$(dirname "$0")/../support/x_session.sh"
build=$(cd "$1" && pwd)
screenshot_out=${2:-}

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$work/shot.ppm" ]; then
        keep=$(mktemp /tmp/vaskorel-window-XXXXXX.png)
        convert "$work/shot.ppm" "$keep" && echo "last screenshot: $keep" >&2
    fi
    [ -f "$work/game.err" ] && sed 's/^/game stderr: /' "$work/game.err" | tail -20 >&2
    exit 1
}

shot() { import -window root "$work/shot.ppm" 2>/dev/null; }

# Where the game's 1600 x 900 drawing area lies on the X screen: its top-left
# corner and its scale. Full screen on this 1600 x 900 display it is the
# whole screen; in a window, see use_window_geometry.
area_x=0 area_y=0 area_w=1600
# Screen pixel of a drawing-area point: screen_x X, screen_y Y.
screen_x() { echo $(( area_x + $1 * area_w / 1600 )); }
screen_y() { echo $(( area_y + $1 * area_w / 1600 )); }

# Red, green and blue of the drawing area's pixel X Y, 0 to 255 each.
# A screenshot that cannot be read matches no state.
pixel() {
    local x y
    x=$(screen_x "$1") y=$(screen_y "$2")
    convert "$work/shot.ppm" -format "%[fx:int(255*p{$x,$y}.r+.5)] %[fx:int(255*p{$x,$y}.g+.5)] %[fx:int(255*p{$x,$y}.b+.5)]" info: 2>/dev/null ||
        echo "-999 -999 -999"
}
# Darkest and brightest grey level (0 to 255) in a drawing-area rectangle W H X Y.
region_range() {
    convert "$work/shot.ppm" -crop "$(( $1 * area_w / 1600 ))x$(( $2 * area_w / 1600 ))+$(screen_x "$3")+$(screen_y "$4")" +repage -colorspace gray \
        -format "%[fx:int(255*minima+.5)] %[fx:int(255*maxima+.5)]" info: 2>/dev/null ||
        echo "999 -999"
}
# Moves the pointer to a drawing-area point.
point_at() { xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")"; }
near() {  # near R G B  TR TG TB: each channel within 24
    local d
    for d in $(( $1 - $4 )) $(( $2 - $5 )) $(( $3 - $6 )); do
        [ "${d#-}" -le 24 ] || return 1
    done
}

is_title() {
    near $(pixel 100 100) 255 255 255 && near $(pixel 1300 100) 0 0 0 || return 1
    local range
    # The title ink ends at x = 776: white from 777 to the black panel.
    range=($(region_range 280 120 780 240))
    [ "${range[0]}" -ge 230 ] || return 1
    range=($(region_range 470 120 306 240))
    [ "${range[0]}" -le 60 ]
}
is_highlighted() {  # is_highlighted ROW: that row alone in the highlight colour
    local row
    for row in 0 1 2; do
        if [ "$row" -eq "$1" ]; then
            near $(pixel 1590 $(( 630 + 60 * row ))) 153 153 0 || return 1
        else
            near $(pixel 1590 $(( 630 + 60 * row ))) 0 0 0 || return 1
        fi
    done
}
is_highlighted_row0() { is_highlighted 0; }
is_highlighted_row1() { is_highlighted 1; }
is_highlighted_row2() { is_highlighted 2; }
is_play() { near $(pixel 100 67) 255 0 0; }  # the full red hit-point bar
is_pause() {
    near $(pixel 100 67) 0 0 0 && near $(pixel 100 100) 0 0 0 || return 1
    local range
    range=($(region_range 600 120 500 400))
    [ "${range[1]}" -ge 200 ]
}

wait_for() {  # wait_for CHECK WHAT [SECONDS]
    local deadline=$(( SECONDS + ${3:-90} ))
    while [ $SECONDS -lt $deadline ]; do
        if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null; then
            fail "the game ended while waiting for $2"
        fi
        shot && "$1" && return 0
        sleep 0.3
    done
    fail "no $2 within ${3:-90} s"
}

wait_exit() {  # wait_exit WHAT: the game must end with status 0
    local deadline=$(( SECONDS + 60 )) status=0
    while kill -0 "$game_pid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the game did not end after $1"
        sleep 0.2
    done
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 0 ] || fail "the game ended with status $status after $1"
    echo "[${SECONDS}s] ok: $1 ends the game with status 0"
}

click() {  # a real press and release at a drawing-area point, slow enough for any frame rate
    point_at "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.3
    xdotool mouseup 1
}

start_game() {  # start_game PROGRAM DIRECTORY [ARGUMENTS...]
    local program=$1 directory=$2
    shift 2
    (cd "$directory" && exec "$program" "$@") 2>"$work/game.err" &
    game_pid=$!
    xdotool mousemove 300 300
}

focus_game() {
    local window
    window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$game_pid" | head -1)
    [ -n "$window" ] || fail "no window of the game found"
    timeout 20 xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

start_window_manager

# An installed copy, started from /, must find its content beside itself.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
installed_content="$work/prefix/share/vaskorel"
if [ ! -f "$installed_content/stage/01/map/01/Mover.csv" ]; then
    # Maps not generated yet: a one-room map 0 lets play start.
    map="$installed_content/stage/01/map/01"
    mkdir -p "$map"
    printf '[header]\nwidth=20\nheight=10\n' >"$map/info.ini"
    : >"$map/Terrain.csv"; : >"$map/Event.csv"; : >"$map/Mover.csv"
    for row in $(seq 0 9); do
        t=0; m=0
        [ "$row" -eq 9 ] && t=2
        line_t=$t; line_e=0; line_m=0
        for col in $(seq 1 19); do
            [ "$row" -eq 7 ] && [ "$col" -eq 10 ] && m=3 || m=0
            line_t+=",$t"; line_e+=",0"; line_m+=",$m"
        done
        echo "$line_t" >>"$map/Terrain.csv"
        echo "$line_e" >>"$map/Event.csv"
        echo "$line_m" >>"$map/Mover.csv"
    done
fi

start_game "$work/prefix/games/vaskorel" /
wait_for is_title "title screen (installed copy started from /)"
echo "[${SECONDS}s] ok: installed copy shows the title"
focus_game
point_at 1200 690
wait_for is_highlighted_row1 "highlight of the hovered row"
echo "[${SECONDS}s] ok: hovered row highlighted"
click 1200 630
wait_for is_play "play after 始める"
echo "[${SECONDS}s] ok: 始める enters play"
if [ -n "$screenshot_out" ]; then
    sleep 2
    shot
    convert "$work/shot.ppm" "$screenshot_out"
    echo "screenshot written to $screenshot_out"
fi
point_at 300 300
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape
wait_for is_pause "PAUSE after Escape"
echo "[${SECONDS}s] ok: Escape shows PAUSE"
click 1200 690
wait_for is_title "title after やめる"
echo "[${SECONDS}s] ok: やめる returns to the title"
point_at 300 300
sleep 0.5
click 1200 750
wait_exit "終了"

# The build tree's copy, started from elsewhere, closed through the window
# manager (Alt+F4 asks the window to close, as a desktop would).
program="$build/bin/vaskorel"
if [ ! -f "$build/share/vaskorel/stage/01/map/01/Mover.csv" ]; then
    program="$work/prefix/games/vaskorel"
fi
start_game "$program" "$work"
wait_for is_title "title screen (build tree copy)"
# Openbox closes the focused window; should the focus not have settled yet
# on a slow machine, ask again until the game has gone.
deadline=$(( SECONDS + 90 ))
while kill -0 "$game_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1)
    [ -n "$window" ] && timeout 20 xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool key alt+F4
    for _ in $(seq 20); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.25
    done
done
wait_exit "closing the window"

# A window (--window). With the window manager's frame it cannot be 1600 x 900
# on this 1600 x 900 desktop, so it is scaled down: the title, the highlight
# and the clicks must all land where the drawing area says, through the
# scale. Alt+Enter then switches to full screen and back, and the mapping must
# follow each time (a different row is hovered in each mode).
game_window=
window_geometry() {  # X Y WIDTH HEIGHT of the inside of the game's window
    xwininfo -id "$game_window" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x + 0, y + 0, w + 0, h + 0 }'
}
is_windowed() {  # a 16:9 window smaller than the screen, wholly on it
    local x y w h
    read -r x y w h < <(window_geometry)
    [ "$w" -ge 320 ] && [ "$w" -lt 1600 ] && [ $(( w * 9 )) -eq $(( h * 16 )) ] &&
        [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $(( x + w )) -le 1600 ] && [ $(( y + h )) -le 900 ] || return 1
    area_x=$x area_y=$y area_w=$w
}
is_full_screen() {
    local x y w h
    read -r x y w h < <(window_geometry)
    [ "$x" -eq 0 ] && [ "$y" -eq 0 ] && [ "$w" -eq 1600 ] && [ "$h" -eq 900 ] || return 1
    area_x=0 area_y=0 area_w=1600
}
# Waits for a layout of the window, then for a title screen drawn in it.
wait_for_mode() {  # wait_for_mode CHECK WHAT
    local deadline=$(( SECONDS + 60 ))
    until "$1"; do
        [ $SECONDS -lt $deadline ] || fail "no $2 within 60 s (window at $(window_geometry))"
        sleep 0.3
    done
    wait_for is_title "title screen in $2"
}

start_game "$program" "$work" --window
game_window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$game_pid" | head -1)
[ -n "$game_window" ] || fail "no window of the game found (--window)"
wait_for_mode is_windowed "a window"
echo "[${SECONDS}s] ok: --window opens a window at $(window_geometry) (x y width height)"
focus_game
point_at 1200 690
wait_for is_highlighted_row1 "highlight of the hovered row in a window"
click 1200 630
wait_for is_play "play after 始める in a window"
point_at 300 300
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape
wait_for is_pause "PAUSE after Escape in a window"
click 1200 690
wait_for is_title "title after やめる in a window"
echo "[${SECONDS}s] ok: in a window the hover and the clicks land on their rows"

xdotool key alt+Return
wait_for_mode is_full_screen "full screen after Alt+Enter"
point_at 1200 630
wait_for is_highlighted_row0 "highlight of the hovered row after Alt+Enter to full screen"
echo "[${SECONDS}s] ok: Alt+Enter switches to full screen; the hovered row lights"

xdotool key alt+Return
wait_for_mode is_windowed "a window after Alt+Enter again"
point_at 1200 750
wait_for is_highlighted_row2 "highlight of the hovered row after Alt+Enter back to a window"
echo "[${SECONDS}s] ok: Alt+Enter switches back to a window at $(window_geometry); the hovered row lights"

# Resized to a shape other than 16:9, the picture keeps its proportions with
# bars above and below, and the pointer still finds the rows.
is_resized() {
    local x y w h
    read -r x y w h < <(window_geometry)
    [ "$w" -eq 1000 ] && [ "$h" -eq 700 ] || return 1
    area_x=$x area_y=$(( y + (700 - 562) / 2 )) area_w=1000
}
xdotool windowsize "$game_window" 1000 700
wait_for_mode is_resized "a window resized to 1000 x 700"
is_letterboxed() { near $(pixel 100 -40) 0 0 0 && near $(pixel 100 940) 0 0 0 && near $(pixel 100 100) 255 255 255; }
wait_for is_letterboxed "black bars above and below the title in the resized window"
point_at 1200 690
wait_for is_highlighted_row1 "highlight of the hovered row in the resized window"
echo "[${SECONDS}s] ok: the resized window keeps the letterbox; the hovered row lights"
point_at 1200 750
wait_for is_highlighted_row2 "highlight of the 終了 row in the resized window"
click 1200 750
wait_exit "終了 in a window"
