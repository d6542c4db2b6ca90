#!/bin/bash
# Takes a picture of the real window on a virtual X screen:
#
#   docs/screenshot.sh          docs/window.png, framed by a window manager;
#                               needs a build in build/ (./dev run makes one)
#   docs/screenshot.sh windows  docs/window-windows.png, the Windows build
#                               under Wine, which draws its frame itself;
#                               needs its ZIP (./dev windows makes it)
#   docs/screenshot.sh web      docs/page-chromium.png, page-firefox.png and
#                               page-webkit.png; needs the page's tests built
#                               (./dev test makes them)
set -euo pipefail
cd "$(dirname "$0")/.."
system=${1:-linux}
if [[ $system == web ]]; then
    exec tests/xserver.sh "-screen 0 1024x768x24 -noreset" \
        env WEB_SITE=build/web/site WEB_MODULES=build/tests/web node docs/page_screenshots.mjs
fi
packages=(imagemagick xvfb xdotool x11-utils)
[[ $system == windows ]] && packages+=(wine wine64 fonts-liberation) || packages+=(openbox)
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        { echo "needs $package: apt-get install $package" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if [[ $system == windows ]]; then
    output=docs/window-windows.png
    cmake -E chdir "$scratch" cmake -E tar xf "$(realpath build-windows/buchstabenfeld-*-win64.zip)"
    export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Wine's server writes into the prefix until it ends.
    trap 'wineserver --kill 2>/dev/null; rm -rf "$scratch"' EXIT
    wine wineboot --init
    wine regedit /S "Z:$(realpath tests/wine/settings.reg | tr / '\\')"
    wineserver --wait
    start=(wine "$scratch"/buchstabenfeld-*-win64/buchstabenfeld.exe)
else
    output=docs/window.png
    start=(build/buchstabenfeld)
fi

tests/xserver.sh "-screen 0 1024x768x24 -noreset" bash -c '
    output=$1 system=$2
    shift 2
    if [[ $system == linux ]]; then
        openbox &
        until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; do sleep 0.1; done
    fi
    "$@" & program=$!
    window=$(xdotool search --sync --onlyvisible --name "^Feld mit Buchstaben füllen$")
    [[ $system == windows ]] || until xprop -id "$window" _NET_FRAME_EXTENTS | grep -q =; do sleep 0.1; done
    sleep 1
    import -window root -crop 611x495+192+107 +repage "$output"
    xdotool key alt+c
    wait "$program"
' screenshot "$output" "$system" "${start[@]}" 2>/dev/null
echo "wrote $output"
