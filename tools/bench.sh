#!/bin/bash
# The benchmarks of this system (bench/README.md): the start-up against its
# floors, with this system's fonts and with a desktop's, and the clicks;
# with "windows", those of the Windows build under Wine as well, which
# tools/windows.sh must have built with the benchmarks' targets; with "web",
# the page's in Chromium and Firefox alone.
#
#   tools/bench.sh [windows|web]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh

if [[ ${1:-} == web ]]; then
    build build -DBUCHSTABENFELD_WEB=ON -DBUCHSTABENFELD_WEB_TESTS=ON -- web web_test_packages
    echo "== the page in a browser, $(. /etc/os-release && echo "$PRETTY_NAME")"
    WEB_SITE=build/web/site WEB_MODULES=build/tests/web node bench/web.mjs
    WEB_SITE=build/web/site WEB_MODULES=build/tests/web node bench/lighthouse.mjs
    exit 0
fi

build build-bench -DCMAKE_BUILD_TYPE=Release -DBUCHSTABENFELD_PACKAGE=OFF
xvfb=(tests/xserver.sh "-screen 0 1024x768x24")
programs=(build-bench/buchstabenfeld build-bench/bench/bare_form_window build-bench/bench/bare_window)
desktop_fonts=$(tools/desktop-fonts.sh)
echo "== $(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(dpkg-query -W -f='${Version}' qt6-base-dev)," \
    "$(fc-list | wc -l) fonts"
"${xvfb[@]}" build-bench/bench/startup 41 "${programs[@]}"
echo "with the fonts of a KDE Plasma or GNOME desktop, $(FONTCONFIG_FILE=$desktop_fonts fc-list | wc -l) fonts:"
FONTCONFIG_FILE=$desktop_fonts "${xvfb[@]}" build-bench/bench/startup 41 "${programs[@]}"
"${xvfb[@]}" build-bench/bench/commands

if [[ ${1:-} == windows ]]; then
    echo "== Windows: the same sources, built with MinGW-w64 and Qt $(dpkg-query -W -f='${Version}' qt6-base-dev)," \
        "under $(wine --version 2>/dev/null)"
    tests/xserver.sh "-screen 0 1024x768x24 -noreset" \
        bench/wine.sh build-windows build-bench/bench/startup
fi
