#!/bin/sh
# Runs a command in a desktop session of its own: a runtime folder, a
# session bus (and the accessibility bus it starts) and a virtual X server
# that no other test shares. Two accessibility buses started from one
# runtime folder take each other's place, so tests that each start one
# could not run side by side.
#
#   tests/session.sh COMMAND [ARGUMENT...]
set -eu
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-run-session -- "$(dirname "$0")/xserver.sh" '-screen 0 1024x768x24' "$@"
