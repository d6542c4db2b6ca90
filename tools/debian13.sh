#!/bin/bash
# ./dev in a Debian 13 system: made by debootstrap from the Debian mirror of
# this machine's own package sources, kept in the cache and made anew once
# it is a week old. It runs a fresh clone of the last commit, in mount and
# PID namespaces of its own: whatever it mounts or starts ends with it,
# however it ends.
#
# What it keeps for itself, Qt for Windows above all, it keeps in the cache
# beside it, so that a new system finds it again; the Windows packages it
# makes are copied to this clone's build-windows/.
#
#   tools/debian13.sh [run|test|bench|windows]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh

root=$cache/debian-13
kept=$cache/debian-13-cache
clone=/root/buchstabenfeld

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

make_system() {
    local stamp=$root/.complete mirror
    [[ -e $stamp && -z $(find "$stamp" -mmin +$((7 * 24 * 60))) ]] && return 0
    install_missing debootstrap
    mirror=$(debian_mirror | sed -n 1p)
    [[ -n $mirror ]] || { echo "No Debian mirror in this machine's package sources." >&2; exit 1; }
    echo "making Debian 13 in $root from $mirror"
    # Nothing is mounted there by a run (see below), so nothing is removed
    # through a mount.
    "${sudo[@]}" rm -rf --one-file-system "$root" "$root.new"
    mkdir -p "$cache"
    "${sudo[@]}" debootstrap --variant=minbase --include=ca-certificates,git trixie "$root.new" "$mirror" \
        >"$root.log" 2>&1 || { tail -n 20 "$root.log" >&2; exit 1; }
    "${sudo[@]}" mv "$root.new" "$root"
    "${sudo[@]}" touch "$stamp"
}

make_system
"${sudo[@]}" cp -L /etc/resolv.conf "$root/etc/resolv.conf"
"${sudo[@]}" rm -rf "$root$clone"
"${sudo[@]}" git clone -q --no-checkout "$PWD" "$root$clone"
"${sudo[@]}" git -C "$root$clone" checkout -q --detach "$(git rev-parse HEAD)"
# The display of `./dev debian13 run`.
x11=false
if [[ -n ${DISPLAY:-} && -d /tmp/.X11-unix ]]; then
    x11=true
    [[ -r ${XAUTHORITY:-} ]] && "${sudo[@]}" cp "$XAUTHORITY" "$root/root/.Xauthority"
fi
echo "Debian 13, at $(git rev-parse --short HEAD): ./dev ${*:-test}"
# In the namespaces, the first process is the chroot's; when it ends, the
# kernel ends every other one there, and the mounts go with the namespace.
# --kill-child ends it in turn when this script is ended.
"${sudo[@]}" unshare --mount --propagation private --pid --fork --kill-child -- \
    /bin/bash -euc '
        root=$1 kept=$2 x11=$3
        shift 3
        mount -t proc proc "$root/proc"
        mount --rbind /sys "$root/sys"
        mount --rbind /dev "$root/dev"
        mkdir -p "$kept" "$root/root/.cache/buchstabenfeld"
        mount --bind "$kept" "$root/root/.cache/buchstabenfeld"
        if $x11; then
            mkdir -p "$root/tmp/.X11-unix"
            mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        fi
        exec chroot "$root" "$@"' \
    bash "$root" "$kept" "$x11" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${DISPLAY:+DISPLAY="$DISPLAY"} ${XAUTHORITY:+XAUTHORITY=/root/.Xauthority} "$clone/dev" "${@:-test}"
if compgen -G "$root$clone/build-windows/buchstabenfeld-*-win64.*" >/dev/null; then
    mkdir -p build-windows
    cp "$root$clone"/build-windows/buchstabenfeld-*-win64.{zip,msi} build-windows/
    echo "copied to build-windows/: $(cd "$root$clone/build-windows" && echo buchstabenfeld-*-win64.{zip,msi})"
fi
