#!/bin/bash
# The program in a Wayland session, under Weston's headless backend.
#
#   wayland.sh native PROGRAM     no X server: the program runs on Wayland
#                                 itself, and the compositor sees its title
#                                 and its app_id
#   wayland.sh unreachable PROGRAM  the same where DISPLAY names an X server
#                                 that is not there
#   wayland.sh socket PROGRAM     the same on a connection handed down in
#                                 WAYLAND_SOCKET, with no WAYLAND_DISPLAY
#   wayland.sh xwayland PROGRAM   with XWayland: the program takes the X11
#                                 path, where its window asks for its place
set -euo pipefail
# The window's title is matched as UTF-8, whatever locale the caller has.
export LC_ALL=C.UTF-8
mode=$1
program=$2
title='Feld mit Buchstaben füllen'
# The form's place and outer size, "192,107 611x495", as the tests' header has it.
form_outer=$(sed -n -E 's/^inline constexpr QRect FormOuter\(([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)\);$/\1,\2 \3x\4/p' \
    "$(dirname "$0")/FormGeometry.h")
[[ -n $form_outer ]] || { echo "no FormOuter in FormGeometry.h"; exit 1; }
app_id=io.github.buchstabenfeld.Buchstabenfeld

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
export WAYLAND_DISPLAY=wayland-test
unset DISPLAY QT_QPA_PLATFORM
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait; rm -rf "$XDG_RUNTIME_DIR"' EXIT

# wait_for SECONDS COMMAND...: until the command succeeds, or fail.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || { echo "timed out waiting for: $*"; return 1; }
        sleep 0.05
    done
}

log=$XDG_RUNTIME_DIR/weston.log
weston_options=(--backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --log="$log")
[[ $mode == xwayland ]] && weston_options+=(--xwayland) || weston_options+=(--debug)
weston "${weston_options[@]}" &
pids+=($!)
wait_for 20 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"

case $mode in
native | unreachable | socket)
    if [[ $mode == unreachable ]]; then
        export DISPLAY=:97
        if xdpyinfo >/dev/null 2>&1; then
            echo "an X server answers on $DISPLAY"
            exit 1
        fi
    fi
    protocol=$XDG_RUNTIME_DIR/protocol.log
    weston-debug proto >"$protocol" &
    pids+=($!)
    # Weston logs the requests of the logger's own connection once it listens.
    wait_for 10 test -s "$protocol"
    if [[ $mode == socket ]]; then
        python3 -c 'import os, socket, sys
connection = socket.socket(socket.AF_UNIX)
connection.connect(sys.argv[1])
os.set_inheritable(connection.fileno(), True)
os.environ["WAYLAND_SOCKET"] = str(connection.fileno())
del os.environ["WAYLAND_DISPLAY"]
os.execv(sys.argv[2], sys.argv[2:])' "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "$program" &
    else
        "$program" &
    fi
    pids+=($!)
    wait_for 20 grep -qF "set_app_id(\"$app_id\")" "$protocol"
    wait_for 20 grep -qF "set_title(\"$title\")" "$protocol"
    echo "native Wayland: the compositor sees the title and app_id $app_id"
    ;;
xwayland)
    wait_for 20 grep -q 'xserver listening on display' "$log"
    DISPLAY=$(grep -o 'xserver listening on display :[0-9]*' "$log" | grep -o ':[0-9]*$')
    export DISPLAY
    XDG_SESSION_TYPE=wayland "$program" &
    pids+=($!)
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$")
    [[ $(xprop -id "$window" _NET_WM_PID) == *" = ${pids[-1]}" ]]
    # Weston places X11 windows itself; the desktops that honour a window's
    # own place (Mutter, KWin) read it from the hints. Weston 14 frames the
    # window, its shadow counted in, and tells the frame's size: then the
    # outer size is the inside and the frame together, and with the static
    # gravity the window asks for, the place it gives is the inside's.
    # What was read last, for the message when the place is wrong.
    extents= hints= outer=
    asks_for_its_place() {
        local left=0 right=0 top=0 bottom=0 outer_x outer_y size
        extents=$(xprop -id "$window" _NET_FRAME_EXTENTS)
        [[ $extents == *' = '* ]] && IFS=', ' read -r left right top bottom <<<"${extents#* = }"
        hints=$(xprop -id "$window" WM_NORMAL_HINTS)
        read -r outer_x outer_y < <(sed -n 's/.*specified location: \([0-9]*\), \([0-9]*\)$/\1 \2/p' <<<"$hints")
        if grep -q 'gravity: Static' <<<"$hints"; then
            outer_x=$((outer_x - left)) outer_y=$((outer_y - top))
        fi
        size=$(xwininfo -id "$window" | sed -n 's/^ *Width: \([0-9]*\)$/\1/p; s/^ *Height: \([0-9]*\)$/\1/p' | paste -s -d ' ')
        outer="$outer_x,$outer_y $((${size% *} + left + right))x$((${size#* } + top + bottom))"
        [[ $outer == "$form_outer" ]]
    }
    if ! wait_for 10 asks_for_its_place; then
        echo "$hints"
        echo "frame: $extents; asks for $outer"
        exit 1
    fi
    echo "$hints"
    echo "XWayland: the window is on the X display $DISPLAY and asks for its place and outer size $form_outer"
    ;;
esac
