#!/bin/bash
# Takes a picture of the real window on a virtual X screen: docs/window.png.
# Needs a build in build/ (./dev run or ./dev test makes one).
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/buchstabenfeld
output=${1:-docs/window.png}

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$0" & pid=$!
    window=$(xdotool search --sync --onlyvisible --name "^Feld mit Buchstaben füllen$")
    import -window "$window" "$1"
    kill "$pid"
' "$program" "$output"
echo "wrote $output"
