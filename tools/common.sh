# What ./dev and its tools share: root's rights, the cache outside the clone,
# installing what is missing, and building. Sourced, not run.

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

# build DIR [cmake options...] [-- TARGET...]
build() {
    local dir=$1 options=() targets=()
    shift
    while (($#)) && [[ $1 != -- ]]; do options+=("$1"); shift; done
    (($#)) && shift && targets=(--target "$@")
    cmake -S . -B "$dir" -DBUCHSTABENFELD_WERROR=ON "${options[@]}" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}
