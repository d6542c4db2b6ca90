#!/bin/bash
# Installs the build into a scratch folder, or packages it as a .deb, and
# checks what a desktop needs is where it belongs.
#
#   installation.sh install|package BUILD_DIR
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

expect_files() {
    local root=$1 file
    for file in usr/bin/buchstabenfeld usr/share/applications/buchstabenfeld.desktop \
        usr/share/icons/hicolor/32x32/apps/buchstabenfeld.xpm; do
        [[ -e $root/$file ]] || { echo "missing: $file"; exit 1; }
    done
    desktop-file-validate "$root/usr/share/applications/buchstabenfeld.desktop"
    grep -qx 'Name=Feld mit Buchstaben füllen' "$root/usr/share/applications/buchstabenfeld.desktop"
}

case $mode in
install)
    cmake --install "$build" --prefix "$scratch/usr" >/dev/null
    expect_files "$scratch"
    ;;
package)
    (cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null)
    deb=$(echo "$scratch"/out/buchstabenfeld_*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for package in libqt6widgets6 qt6-qpa-plugins fonts-liberation; do
        [[ $depends == *"$package"* ]] || { echo "does not depend on $package"; exit 1; }
    done
    dpkg-deb -x "$deb" "$scratch/root"
    expect_files "$scratch/root"
    # What apt would do with it on this machine: every dependency resolvable.
    apt-get install --simulate "$deb" | grep -q '^Inst buchstabenfeld '
    ;;
esac
echo "$mode: ok"
