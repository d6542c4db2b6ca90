#!/bin/bash
# The Windows build's benchmarks under Wine, on the X display given: its
# start-up and peak memory against the same floors, built with the same
# toolchain and Qt, and its clicks. Run by ./dev bench.
#
#   bench/wine.sh WINDOWS_BUILD STARTUP_TOOL
set -euo pipefail
windows=$(realpath "$1")
startup=$(realpath "$2")
settings=$(realpath "$(dirname "$0")/../tests/wine/settings.reg")
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap 'wineserver --kill 2>/dev/null || true; rm -rf "$work"' EXIT

# The program's folder as the MSI installs it, the floors beside it; a
# prefix as the tests under Wine have it.
cp -r "$windows/msi-files" "$work/program"
cp "$windows"/bench/{commands,bare_form_window,bare_window}.exe "$work/program/"
wine wineboot --init >/dev/null 2>&1
wine regedit /S "$(winepath -w "$settings")"
# A server that stays, so that each start is the program's and not Wine's.
wineserver --wait
wineserver --persistent
for name in buchstabenfeld bare_form_window bare_window; do
    printf '#!/bin/sh\nexec wine %s\n' "$work/program/$name.exe" >"$work/$name"
    chmod +x "$work/$name"
done
"$startup" 21 "$work"/{buchstabenfeld,bare_form_window,bare_window}
wine "$work/program/commands.exe" 1000
