#!/bin/bash
# ./dev in a Debian 13 system: made by debootstrap from the Debian mirror of
# this machine's own package sources, kept in the cache and made anew once
# it is a week old. It runs a fresh clone of the last commit, in mount and
# PID namespaces of its own: whatever it mounts or starts ends with it,
# however it ends.
#
# What it keeps for itself, Qt for Windows above all, it keeps in the cache
# beside it, so that a new system finds it again; the Windows packages it
# makes, and the tools of their tests under Wine, are copied to this clone's
# build-windows/.
#
#   tools/debian13.sh [run|test|bench|windows]
#   tools/debian13.sh made   whether the system and Qt for Windows are there
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh

root=$cache/debian-13
kept=$cache/debian-13-cache
clone=/root/buchstabenfeld

system_is_made() {
    [[ -e $root/.complete && -z $(find "$root/.complete" -mmin +$((7 * 24 * 60))) ]]
}

if [[ ${1:-} == made ]]; then
    system_is_made && compgen -G "$kept/qt-*-mingw-w64-*/.complete" >/dev/null
    exit
fi

make_system() {
    local mirror
    system_is_made && return 0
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
    "${sudo[@]}" touch "$root/.complete"
}

# One run at a time: each lays its clone anew where the other's is.
mkdir -p "$cache"
exec {lock}>"$cache/debian-13.lock"
if ! flock --nonblock "$lock"; then
    echo "waiting for the other run in Debian 13 to end"
    flock "$lock"
fi
make_system
# A cookie that an earlier version of this script left behind.
"${sudo[@]}" rm -f "$root/root/.Xauthority"
# This machine's network settings: its name servers, and the certificate
# authorities its administrator added (a school's TLS proxy, say), which
# the page's npm packages are fetched through.
"${sudo[@]}" cp -L /etc/resolv.conf "$root/etc/resolv.conf"
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    "${sudo[@]}" cp -L /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    "${sudo[@]}" chroot "$root" update-ca-certificates >/dev/null
fi
# The clone is made by whoever owns this one (root's git would refuse to read
# a sudo user's repository), and handed to root in the system.
"${sudo[@]}" rm -rf "$root$clone" "$cache/debian-13-clone"
git clone -q --no-checkout "$PWD" "$cache/debian-13-clone"
git -C "$cache/debian-13-clone" checkout -q --detach "$(git rev-parse HEAD)"
"${sudo[@]}" chown -R 0:0 "$cache/debian-13-clone"
"${sudo[@]}" mv "$cache/debian-13-clone" "$root$clone"
# The display of `./dev debian13 run`, its cookie included: that is only
# lent to the run, in a folder that ends with it.
x11=false xauthority=
if [[ -n ${DISPLAY:-} && -d /tmp/.X11-unix ]]; then
    x11=true
    [[ -r ${XAUTHORITY:-} ]] && xauthority=$(realpath "$XAUTHORITY")
fi
echo "Debian 13, at $(git rev-parse --short HEAD): ./dev ${*:-test}"
if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
    echo "Debian 13 takes the last commit; the changes in this work tree are not in it."
fi
# In the namespaces, the first process is the chroot's; when it ends, the
# kernel ends every other one there, and the mounts go with the namespace.
# --kill-child ends it in turn when this script is ended.
"${sudo[@]}" unshare --mount --propagation private --pid --fork --kill-child -- \
    /bin/bash -euc '
        root=$1 kept=$2 x11=$3 xauthority=$4
        shift 4
        mount -t proc proc "$root/proc"
        mount --rbind /sys "$root/sys"
        mount --rbind /dev "$root/dev"
        mkdir -p "$kept" "$root/root/.cache/buchstabenfeld"
        mount --bind "$kept" "$root/root/.cache/buchstabenfeld"
        if $x11; then
            mkdir -p "$root/tmp/.X11-unix"
            mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        fi
        mkdir -p "$root/run/lent"
        mount -t tmpfs -o mode=0700 lent "$root/run/lent"
        if [[ -n $xauthority ]]; then
            cp "$xauthority" "$root/run/lent/Xauthority"
        fi
        exec chroot "$root" "$@"' \
    bash "$root" "$kept" "$x11" "$xauthority" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${DISPLAY:+DISPLAY="$DISPLAY"} ${xauthority:+XAUTHORITY=/run/lent/Xauthority} \
    ${BUCHSTABENFELD_WEB_TESTS:+BUCHSTABENFELD_WEB_TESTS="$BUCHSTABENFELD_WEB_TESTS"} \
    ${BUCHSTABENFELD_SANITIZER_TESTS:+BUCHSTABENFELD_SANITIZER_TESTS="$BUCHSTABENFELD_SANITIZER_TESTS"} "$clone/dev" "${@:-test}"
# The system's /root is root's alone: its packages are listed and copied
# out as root, and left to the user who ran this.
packages=
if "${sudo[@]}" test -d "$root$clone/build-windows"; then
    packages=$(cd "$root$clone/build-windows" && "${sudo[@]}" find . \( -path './buchstabenfeld-*-win64.zip' \
        -o -path './buchstabenfeld-*-win64.msi' -o -path './tests/wine/*.exe' -o -path './tests/wine/*.dll' \) \
        -printf '%P\n' | sort)
fi
if [[ -n $packages ]]; then
    for package in $packages; do
        mkdir -p "build-windows/$(dirname "$package")"
        "${sudo[@]}" cat "$root$clone/build-windows/$package" >"build-windows/$package"
    done
    echo "copied to build-windows/:" $packages
elif [[ ${1:-test} == windows ]]; then
    echo "Debian 13 made no Windows package." >&2
    exit 1
fi
