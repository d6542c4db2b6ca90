#!/bin/bash
# Qt for Windows, cross-built with MinGW-w64 from Debian's own qt6-base
# source, of the version installed here: only Core, Gui, Widgets and the
# Windows platform plugin, which is all the program loads. Built once, into
# the cache, named by Qt's version and this configuration; a second run
# finds it there. Prints the folder it is installed in.
#
#   tools/qt-for-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh

options=(-DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    # Qt's own unity build compiles its sources in batches: the largest
    # single cut in a first run's time.
    -DQT_UNITY_BUILD=ON
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    # HarfBuzz is Qt's own copy, built beforehand (below): this machine's is
    # looked for neither as a CMake package nor, with PKG_CONFIG_LIBDIR
    # below, through pkg-config.
    -DFEATURE_system_harfbuzz=ON -DCMAKE_DISABLE_FIND_PACKAGE_harfbuzz=ON
    -DFEATURE_freetype=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF -DFEATURE_opengl=OFF
    -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_style_windowsvista=OFF -DFEATURE_style_windows11=OFF
    # Qt 6.8's GDI font database is built only beside DirectWrite, and
    # DirectWrite only with Direct2D; Direct2D's own platform plugin is not.
    # Without DirectWrite 3 the GDI font database is the one used, as with
    # Qt 6.4: it draws the form's fonts as Windows' own controls do.
    -DFEATURE_direct2d1_1=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    # Debian's source leaves out the Wintab headers; the program takes no pen input.
    -DFEATURE_tabletevent=OFF)
toolchain=$PWD/resources/windows/toolchain-mingw-w64.cmake

# Debian's source of the given qt6-base version, from the machine's own
# package sources, with a private apt state so that the system's is left as it is.
fetch_source() {
    local version=$1 work=$2 apt=$2/apt file
    mkdir -p "$apt/lists/partial" "$apt/cache"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -e $file ]] && sed -n 's|^deb \(.*/debian.*\)|deb-src \1|p' "$file"
    done >"$apt/sources.list"
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -e $file ]] && awk -v RS= -v ORS='\n\n' \
            '/URIs:[^\n]*\/debian/ && /Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
    done >"$apt/debian.sources"
    local apt_options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
    apt-get -qq "${apt_options[@]}" update
    (cd "$work" && apt-get -qq "${apt_options[@]}" source "qt6-base=$version" >"$work/source.log" 2>&1)
}

# Qt's own copy of HarfBuzz, compiled as one unit (HarfBuzz's harfbuzz.cc,
# which leaves out the subsetter that Qt does not call), where Qt's build
# compiles it file by file: a minute, not a fifth of Qt's time. Defined as
# Qt's build defines it, but with HarfBuzz's own atomics in place of Qt's,
# as every system's HarfBuzz has them.
harfbuzz_flags=(-std=gnu++17 -O2 -DNDEBUG -fno-exceptions -DHAVE_ATEXIT -DHAVE_OT -DHB_EXTERN= -DHB_NDEBUG
    -DHB_NO_UNICODE_FUNCS -DHB_NO_WIN1256)
# With the toolchain file's compiler and its archiver.
build_harfbuzz() {
    local source=$1/src/3rdparty/harfbuzz-ng/src out=$2 compiler
    compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER \(.*\))$/\1/p' "$toolchain")
    mkdir -p "$out/include/harfbuzz" "$out/lib"
    cp "$source"/*.h "$out/include/harfbuzz/"
    "$compiler" "${harfbuzz_flags[@]}" -w -c "$source/harfbuzz.cc" -o "$out/harfbuzz.o"
    "${compiler%-g++*}-ar" rcs "$out/lib/libharfbuzz.a" "$out/harfbuzz.o"
}

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
key=$( { echo "$version"; printf '%s\n' "${options[@]}" "${harfbuzz_flags[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
prefix=$cache/qt-${version%%+*}-mingw-w64-$key
if [[ ! -e $prefix/.complete ]]; then
    {
        echo "building Qt $version for Windows into $prefix (once; about a quarter of an hour on two cores)"
        rm -rf "$prefix" "$prefix.work"
        work=$prefix.work
        mkdir -p "$work"
        echo "fetching Debian's source of qt6-base $version"
        fetch_source "$version" "$work"
        source=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
        echo "building Qt's HarfBuzz for Windows"
        build_harfbuzz "$source" "$work/harfbuzz"
        echo "configuring Qt for Windows"
        PKG_CONFIG_LIBDIR=$work/harfbuzz cmake -S "$source" -B "$work/build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" \
            -DHARFBUZZ_INCLUDE_DIRS="$work/harfbuzz/include" -DHARFBUZZ_LIBRARIES="$work/harfbuzz/lib/libharfbuzz.a" \
            >"$work/configure.log" 2>&1 \
            || { tail -n 40 "$work/configure.log"; exit 1; }
        # Ninja's line for every twentieth step, so that a long build shows
        # that it moves; Qt's own compiler warnings only in the log.
        if ! cmake --build "$work/build" --parallel "$(nproc)" | tee "$work/build.log" |
            awk -F '[][/]' '/^\[[0-9]+\/[0-9]+\]/ && ($2 % 20 == 0 || $2 == $3) { print; fflush() }'; then
            grep -A 20 '^FAILED:' "$work/build.log"
            exit 1
        fi
        cmake --install "$work/build" >/dev/null
        rm -rf "$work"
        touch "$prefix/.complete"
    } >&2
fi
echo "$prefix"
