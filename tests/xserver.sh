#!/bin/sh
# Runs a command on a virtual X server of its own (Xvfb), started with the
# arguments given first, as one word:
#
#   tests/xserver.sh '-screen 0 1024x768x24' COMMAND [ARGUMENT...]
#
# The server takes the first free display itself (-displayfd). xvfb-run's
# guess from the lock files lets two servers started side by side end on
# one display, where one test's clients reach the other's server.
set -eu
arguments=$1
shift
scratch=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkfifo "$scratch/display"
# shellcheck disable=SC2086 # the server's arguments are words
Xvfb -displayfd 3 $arguments 3>"$scratch/display" >"$scratch/log" 2>&1 &
server=$!
# The number comes once the server takes connections; none if it ends.
read -r display <"$scratch/display" || { echo "Xvfb did not start:" >&2; cat "$scratch/log" >&2; exit 1; }
DISPLAY=:$display "$@"
