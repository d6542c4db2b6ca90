#!/bin/bash
# Takes a picture of the real window, framed by a window manager on a virtual
# X screen: docs/window.png. Needs a build in build/ (./dev run makes one).
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/window.png}
for package in imagemagick openbox xvfb xauth xdotool; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        { echo "needs $package: apt-get install $package" >&2; exit 1; }
done

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    openbox &
    until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; do sleep 0.1; done
    build/buchstabenfeld & program=$!
    window=$(xdotool search --sync --onlyvisible --name "^Feld mit Buchstaben füllen$")
    until xprop -id "$window" _NET_FRAME_EXTENTS | grep -q =; do sleep 0.1; done
    sleep 0.5
    import -window root -crop 611x495+192+107 +repage "$0"
    kill "$program"
' "$output" 2>/dev/null
echo "wrote $output"
