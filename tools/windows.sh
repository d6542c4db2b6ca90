#!/bin/bash
# The program for Windows, cross-built from the same sources with Qt for
# Windows (tools/qt-for-windows.sh), its ZIP and its MSI, in build-windows/;
# the icon is drawn by make_icons built for this machine. The MSI lists the
# files of the same folder the ZIP holds. Further targets of the Windows
# build, such as the benchmarks, may be named.
#
#   tools/windows.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh

qt=$(tools/qt-for-windows.sh)
build build -- make_icons
cmake -S . -B build-windows -DBUCHSTABENFELD_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/resources/windows/toolchain-mingw-w64.cmake" \
    -DBUCHSTABENFELD_MAKE_ICONS="$PWD/build/make_icons" >/dev/null
cmake --build build-windows --parallel "$(nproc)"
(($#)) && cmake --build build-windows --parallel "$(nproc)" --target "$@" >/dev/null
rm -rf build-windows/buchstabenfeld-*-win64.{zip,msi} build-windows/msi-files
(cd build-windows && cpack -G ZIP >/dev/null)
zip=$(echo build-windows/buchstabenfeld-*-win64.zip)
files=$PWD/build-windows/msi-files
cmake --install build-windows --prefix "$files" >/dev/null
find "$files" -type f ! -path "$files/buchstabenfeld.exe" | sort |
    wixl-heat --prefix "$files/" --directory-ref INSTALLDIR --component-group Files --var var.SourceDir --win64 \
        >build-windows/files.wxs
wixl --arch x64 -D SourceDir="$files" -D Win64=yes -o "${zip%.zip}.msi" \
    build-windows/buchstabenfeld.wxs build-windows/files.wxs
echo "written: $zip ${zip%.zip}.msi"
