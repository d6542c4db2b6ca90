#!/bin/bash
# The project as a multi-config generator builds it, as Visual Studio and
# Xcode do: with Ninja Multi-Config, the window's tests compile and pass in
# the Debug configuration, which is compiled for debugging, unoptimised.
#
#   multi_config.sh SOURCE_DIR
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! { cmake -S "$source" -B "$scratch" -G 'Ninja Multi-Config' -DBUCHSTABENFELD_WERROR=ON &&
    cmake --build "$scratch" --config Debug --target test_form1 --parallel "$(nproc)"; } >"$scratch/build.log" 2>&1; then
    tail -n 40 "$scratch/build.log"
    exit 1
fi
# grep reads all that ninja writes: one that stopped at the first match
# would leave ninja writing into a closed pipe, and end this script silently.
commands=$(ninja -C "$scratch" -f build-Debug.ninja -t commands test_form1 | grep -F 'Unit1.cpp')
command=${commands%%$'\n'*}
read -r -a flags <<<"$command"
printf '%s\n' "${flags[@]}" | grep -qx -- '-g' || { echo "Debug compiles without -g: $command"; exit 1; }
if printf '%s\n' "${flags[@]}" | grep -x -- '-O[1-9sfz]\|-Ofast\|-O'; then
    echo "Debug compiles optimised: $command"
    exit 1
fi
QT_QPA_PLATFORM=offscreen:configfile="$source/tests/screens/large.json" "$scratch/tests/Debug/test_form1"
