#!/bin/bash
# Installs the build into a scratch folder, packages it as a .deb, or builds
# the package twice, and checks what a desktop and a distribution need.
#
#   installation.sh install|package|reproducible BUILD_DIR
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
id=io.github.buchstabenfeld.Buchstabenfeld
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The packaged files carry the time of the last commit, not of the build.
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

expect_files() {
    local root=$1 share=$1/usr/share file
    for file in usr/bin/buchstabenfeld "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
        "usr/share/icons/hicolor/scalable/apps/$id.svg" usr/share/icons/hicolor/{16x16,32x32,64x64,128x128,256x256}/apps/$id.png \
        usr/share/man/{,de/}man1/buchstabenfeld.1.gz usr/share/doc/buchstabenfeld/{copyright,changelog.gz}; do
        [[ -f $root/$file ]] || { echo "missing: $file"; exit 1; }
    done
    desktop-file-validate "$share/applications/$id.desktop"
    grep -qxF "Name=$(python3 "$source/tests/words.py" text title)" "$share/applications/$id.desktop"
    grep -qx "Icon=$id" "$share/applications/$id.desktop"
    expect_valid_metainfo "$share/metainfo/$id.metainfo.xml"
    local page warnings
    for page in "$share"/man/{,de/}man1/buchstabenfeld.1.gz; do
        warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [[ -z $warnings ]] || { echo "$page: $warnings"; exit 1; }
    done
    # The theme's layout comes from the system's hicolor theme, as on a desktop.
    mkdir -p "$scratch/theme/icons/hicolor"
    cp /usr/share/icons/hicolor/index.theme "$scratch/theme/icons/hicolor/"
    XDG_DATA_DIRS=$share:$scratch/theme "$source/tests/xserver.sh" "-screen 0 1024x768x24" "$build/tests/test_desktop"
}

# Strictly valid, but for two things: the project has no web page, which
# AppStream 1.0 asks for; and AppStream 0.16 does not know the developer
# block that 1.0 has in place of the developer_name it deprecates. Each is
# let through only where it is the only thing found.
expect_valid_metainfo() {
    local overrides=(--override=url-homepage-missing=pedantic) report
    [[ $(appstreamcli --version) == *' 0.'* ]] && overrides+=(--override=unknown-tag=pedantic)
    report=$(appstreamcli validate --no-net --strict --pedantic "${overrides[@]}" "$1") || { echo "$report"; exit 1; }
    if grep 'unknown-tag' <<<"$report" | grep -v -q 'unknown-tag developer$'; then
        echo "$report"
        exit 1
    fi
}

# The version is the same in the build, the changelog, the software-centre
# entry and the manual pages.
expect_version() {
    local version=$1 root=$2
    [[ $(zcat "$root/usr/share/doc/buchstabenfeld/changelog.gz" | head -n 1) == "buchstabenfeld ($version) "* ]]
    grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml"
    local page
    for page in "$root"/usr/share/man/{,de/}man1/buchstabenfeld.1.gz; do
        zcat "$page" | grep -q "^\.TH .*\"buchstabenfeld $version\""
    done
}

make_package() {
    (cd "$scratch" && cpack --config "$1/CPackConfig.cmake" -B "$2" >/dev/null)
    echo "$2"/buchstabenfeld_*.deb
}

case $mode in
install)
    cmake --install "$build" --prefix "$scratch/usr" >/dev/null
    expect_files "$scratch"
    ;;
package)
    deb=$(make_package "$build" "$scratch/out")
    lintian --fail-on error,warning --display-level '>=info' "$deb"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for package in libqt6widgets6 libqt6gui6 fonts-liberation qt6-translations-l10n; do
        [[ $depends == *"$package"* ]] || { echo "does not depend on $package"; exit 1; }
    done
    [[ $depends != *qt6-qpa-plugins* ]] || { echo "depends on qt6-qpa-plugins, which it does not use"; exit 1; }
    [[ $(dpkg-deb -f "$deb" Recommends) == qt6-wayland ]]
    [[ $(dpkg-deb -f "$deb" Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]]
    dpkg-deb -x "$deb" "$scratch/root"
    expect_files "$scratch/root"
    expect_version "$(dpkg-deb -f "$deb" Version)" "$scratch/root"
    file "$scratch/root/usr/bin/buchstabenfeld" | grep -q ', stripped'
    readelf -d "$scratch/root/usr/bin/buchstabenfeld" | grep -q 'BIND_NOW'
    # What apt would do with it on this machine: every dependency resolvable.
    apt-get install --simulate "$deb" | grep -q '^Inst buchstabenfeld '
    ;;
reproducible)
    # Two builds from nothing, at the same place and from the same commit.
    for round in 1 2; do
        rm -rf "$scratch/build"
        cmake -S "$source" -B "$scratch/build" -DBUILD_TESTING=OFF -DBUCHSTABENFELD_PACKAGE=ON >/dev/null
        cmake --build "$scratch/build" --parallel "$(nproc)" --target buchstabenfeld desktop_files >/dev/null
        cp "$(make_package "$scratch/build" "$scratch/out$round")" "$scratch/round$round.deb"
    done
    if ! cmp "$scratch/round1.deb" "$scratch/round2.deb"; then
        for round in 1 2; do
            mkdir "$scratch/unpacked$round"
            dpkg-deb -R "$scratch/round$round.deb" "$scratch/unpacked$round"
        done
        diff -r "$scratch/unpacked1" "$scratch/unpacked2" || true
        exit 1
    fi
    sha256sum "$scratch/round1.deb" | cut -d ' ' -f 1
    ;;
esac
echo "$mode: ok"
