#!/bin/sh
# X servers started at once, as tests run side by side: each command
# reaches a server, and no other command's server is the same.
#
#   tests/xserver_side_by_side.sh [X_SERVER_COMMAND]
set -eu
start=${1:-$(dirname "$0")/xserver.sh}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
count=12
# Each marks its server's root window with its number, which stays since
# the server does not reset as its clients leave, waits until all have
# marked theirs, and finds its own mark still there.
mark_and_check='
    xprop -root -f OWNER 8s -set OWNER "$1"
    marked=$?
    touch "$2/marked.$1"
    until [ "$(ls "$2" | wc -l)" -ge "$3" ]; do sleep 0.05; done
    [ "$marked" -eq 0 ] && xprop -root OWNER | grep -qx "OWNER(STRING) = \"$1\""'
pids=
for number in $(seq "$count"); do
    # One that fails counts as marked, so that the others end.
    ("$start" '-screen 0 320x240x24 -noreset' sh -c "$mark_and_check" sh "$number" "$scratch" "$count" ||
        { touch "$scratch/failed.$number"; exit 1; }) &
    pids="$pids $!"
done
failed=0
for pid in $pids; do wait "$pid" || failed=$((failed + 1)); done
[ "$failed" -eq 0 ] || { echo "$failed of $count commands did not reach a server of their own" >&2; exit 1; }
