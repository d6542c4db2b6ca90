# What ./dev and its tools share: root's rights, the cache outside the clone,
# installing what is missing, the Debian mirror, and building. Sourced, not
# run.

sudo=()
(($(id -u) == 0)) || sudo=(sudo)

# What is slow to make is kept here: Qt for Windows and the Debian 13 system.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/buchstabenfeld

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The given packages, and Node.js, which drives the browsers among them.
install_with_node() {
    install_missing "$@"
    command -v node >/dev/null || install_missing nodejs
    command -v npm >/dev/null || install_missing npm
}

# Orca speaks German in its test only where the German locale is generated.
generate_german_locale() {
    grep -qx 'de_DE.utf8' <(locale -a) && return 0
    echo "generating the locale de_DE.UTF-8"
    grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen >/dev/null
}

# The first Debian mirror in this machine's package sources, in either of
# apt's formats; a system may have files of one format only, or none.
debian_mirror() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        if [[ -e $file ]]; then sed -n -E 's|^deb +(\[[^]]*\] +)?([^ ]*/debian)/? .*|\2|p' "$file"; fi
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        if [[ -e $file ]]; then sed -n -E 's|^URIs:.* ([^ ]*/debian)/?( .*)?$|\1|p' "$file"; fi
    done
}

# Debian 13's Unicode data (unicode-data), for the Unicode Consortium's test
# files of a newer Unicode than Debian 12's: fetched through this machine's
# own mirror, with a private apt state so that the system's is left as it
# is, and kept in the cache by its version. Prints the data's folder.
debian13_unicode_data() {
    local apt=$cache/debian-13-unicode version
    mkdir -p "$apt/lists/partial" "$apt/cache"
    echo "deb $(debian_mirror | sed -n 1p) trixie main" >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
    apt-get -qq "${options[@]}" update
    version=$(apt-cache "${options[@]}" show --no-all-versions unicode-data | sed -n 's/^Version: //p')
    if [[ ! -e $apt/$version/.complete ]]; then
        rm -rf "$apt/$version" "$apt"/unicode-data_*.deb
        (cd "$apt" && apt-get -qq "${options[@]}" download "unicode-data=$version")
        dpkg-deb -x "$apt"/unicode-data_*.deb "$apt/$version"
        rm "$apt"/unicode-data_*.deb
        touch "$apt/$version/.complete"
    fi
    echo "$apt/$version/usr/share/unicode"
}

# build DIR [cmake options...] [-- TARGET...]
build() {
    local dir=$1 options=() targets=()
    shift
    while (($#)) && [[ $1 != -- ]]; do options+=("$1"); shift; done
    (($#)) && shift && targets=(--target "$@")
    cmake -S . -B "$dir" -DBUCHSTABENFELD_WERROR=ON "${options[@]}" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}
