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

# build DIR [cmake options...] [-- TARGET...]
build() {
    local dir=$1 options=() targets=()
    shift
    while (($#)) && [[ $1 != -- ]]; do options+=("$1"); shift; done
    (($#)) && shift && targets=(--target "$@")
    cmake -S . -B "$dir" -DBUCHSTABENFELD_WERROR=ON "${options[@]}" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}
