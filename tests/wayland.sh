#!/bin/bash
# The program in a Wayland session, under Weston's headless backend.
#
#   wayland.sh native PROGRAM     no X server: the program runs on Wayland
#                                 itself, the compositor sees its title and
#                                 its app_id and a frame it drew, and it is
#                                 still running to be ended
#   wayland.sh unreachable PROGRAM  the same where DISPLAY names an X server
#                                 that is not there
#   wayland.sh socket PROGRAM     the same on a connection handed down in
#                                 WAYLAND_SOCKET, with no WAYLAND_DISPLAY
#   wayland.sh xwayland PROGRAM   with XWayland: the program takes the X11
#                                 path, where its window asks for its place,
#                                 and closing it ends it with status 0
set -euo pipefail
# The window's title is matched as UTF-8, whatever locale the caller has.
export LC_ALL=C.UTF-8
mode=$1
program=$2
# The window's title, as form.json states it.
title=$(python3 "$(dirname "$0")/words.py" text title)
# The form's place and outer size, "192,107 611x495", as the tests' own
# statement of the form has it.
form_outer=$(python3 -c 'import json, sys; x, y, w, h = json.load(open(sys.argv[1]))["outer"]; print(f"{x},{y} {w}x{h}")' \
    "$(dirname "$0")/form.json")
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
    program_pid=${pids[-1]}
    wait_for 20 grep -qF "set_app_id(\"$app_id\")" "$protocol"
    wait_for 20 grep -qF "set_title(\"$title\")" "$protocol"
    # The program's connection, and a surface of it given a buffer and then
    # committed: a frame it drew. (Weston 14 writes the client's process ID
    # after its connection.)
    client=$(grep -F "set_app_id(\"$app_id\")" "$protocol" | grep -o 'client 0x[0-9a-f]*' | head -n 1)
    frame_committed() {
        awk -v client="$client " '
            index($0, client) && match($0, / rq wl_surface@[0-9]+\.(attach\(wl_buffer@|commit\(\))/) {
                surface = substr($0, RSTART + 4, RLENGTH - 4)
                sub(/\..*/, "", surface)
                if ($0 ~ /\.attach\(wl_buffer@/) attached[surface] = 1
                else if (attached[surface]) found = 1
            }
            END { exit !found }' "$protocol"
    }
    wait_for 20 frame_committed
    # Nothing on a headless Wayland compositor can press its keys; a
    # program that crashed after its first frame is no longer there to end,
    # and one that is ends by the signal it is sent.
    kill -TERM "$program_pid"
    status=0
    wait "$program_pid" || status=$?
    if ((status != 128 + 15)); then
        echo "the program ended with status $status before it was ended"
        exit 1
    fi
    echo "native Wayland: the compositor sees the title, app_id $app_id and a frame drawn"
    ;;
xwayland)
    wait_for 20 grep -q 'xserver listening on display' "$log"
    DISPLAY=$(grep -o 'xserver listening on display :[0-9]*' "$log" | grep -o ':[0-9]*$')
    export DISPLAY
    XDG_SESSION_TYPE=wayland "$program" &
    pids+=($!)
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$(python3 "$(dirname "$0")/words.py" escaped "$title")\$")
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
    # A close before the window is shown would close a form not yet open,
    # which a user cannot do: the window is closed once it is mapped.
    shown() { xwininfo -id "$window" | grep -q 'Map State: IsViewable'; }
    wait_for 10 shown || { echo "the window was never mapped"; exit 1; }
    # Nothing on a headless compositor hands out the keyboard, so the window
    # is closed as its frame's close box closes it: the window manager's
    # WM_DELETE_WINDOW, which ends the program with status 0. (Debian's own
    # Python, whose package brings the X library.)
    /usr/bin/python3 -c 'import sys
from Xlib import X, display, protocol
screen = display.Display()
window = screen.create_resource_object("window", int(sys.argv[1]))
delete = screen.intern_atom("WM_DELETE_WINDOW")
window.send_event(protocol.event.ClientMessage(window=window, client_type=screen.intern_atom("WM_PROTOCOLS"),
                                               data=(32, [delete, X.CurrentTime, 0, 0, 0])))
screen.flush()' "$window"
    program_ended() { ! kill -0 "${pids[-1]}" 2>/dev/null; }
    wait_for 20 program_ended || { echo "closed, the program did not end"; exit 1; }
    status=0
    wait "${pids[-1]}" || status=$?
    if ((status != 0)); then
        echo "closed, the program ended with status $status"
        exit 1
    fi
    echo "XWayland: the window is on the X display $DISPLAY, asks for its place and outer size $form_outer," \
        "and ends with status 0 when closed"
    ;;
esac
