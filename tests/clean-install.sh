#!/bin/bash
# The package as a user installs it: in a clean system of this release,
# made by debootstrap and kept in the cache, `apt install ./buchstabenfeld_…
# .deb`; the program it installed opens its window and fills; and
# `apt remove` leaves nothing of it behind. Root's rights are taken with
# sudo where the caller is not root.
#
#   clean-install.sh BUILD_DIR
set -euo pipefail
title='Feld mit Buchstaben füllen'

# In the clean system: the window, its fills and its end, on a virtual X
# server with no window manager, where the window opens at its place.
if [[ ${1:-} == --window ]]; then
    buchstabenfeld &
    program=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$")
    # wait_for COMMAND...: until it succeeds, for 20 seconds at most.
    wait_for() {
        local deadline=$((SECONDS + 20))
        until "$@"; do
            ((SECONDS < deadline)) || { echo "timed out waiting for: $*"; return 1; }
            sleep 0.05
        done
    }
    screen=
    # The screen once it stays as it is, and unlike the picture given.
    settled_unlike() {
        local first second
        first=$(xwd -root -silent | md5sum)
        second=$(xwd -root -silent | md5sum)
        [[ $first == "$second" && $first != "$1" ]] && screen=$first
    }
    wait_for settled_unlike none
    # Zufallszeichen's centre, the form's inside at 192, 107: the first
    # click also gives the button the focus; the second changes only the
    # letters, which it draws anew.
    for click in 1 2; do
        before=$screen
        xdotool mousemove 652 223 click 1
        wait_for settled_unlike "$before"
    done
    has_the_keyboard() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]; }
    wait_for has_the_keyboard
    xdotool key alt+c
    wait "$program"
    exit
fi

# In the clean system: installed, started, removed.
if [[ ${1:-} == --inside ]]; then
    deb=$2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # What the check drives the window with comes first, so that what the
    # package brings and takes is its own.
    apt-get install -y -qq --no-install-recommends xvfb xauth xdotool x11-apps >/dev/null
    apt-get install -y -qq "$deb" >/dev/null
    files=$(dpkg-query -L buchstabenfeld)
    echo "installed: $(dpkg-query -W -f='${Package} ${Version}' buchstabenfeld), $(wc -l <<<"$files") paths"
    xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' "$0" --window
    echo "/usr/bin/buchstabenfeld opened its window, filled twice and ended with Alt+C"
    apt-get remove -y -qq buchstabenfeld >/dev/null
    if dpkg-query -W buchstabenfeld >/dev/null 2>&1; then
        echo "after apt remove, dpkg still knows: $(dpkg-query -W -f='${Status}' buchstabenfeld)"
        exit 1
    fi
    left=$(while read -r path; do if [[ -e $path && ! -d $path ]]; then echo "$path"; fi; done <<<"$files")
    left+=$(find / -xdev -path /proc -prune -o -path /tmp -prune -o -iname '*buchstabenfeld*' -print)
    if [[ -n $left ]]; then
        echo "left behind by apt remove:"
        echo "$left"
        exit 1
    fi
    echo "apt remove left nothing behind"
    exit
fi

build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
. "$source/tools/common.sh"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
system=$cache/$codename-clean.tar

# The clean system, as debootstrap makes it, packed; made anew once it is a
# week old.
if [[ ! -e $system || -n $(find "$system" -mmin +$((7 * 24 * 60))) ]]; then
    install_missing debootstrap
    mirror=$(debian_mirror | sed -n 1p)
    [[ -n $mirror ]] || { echo "No Debian mirror in this machine's package sources." >&2; exit 1; }
    echo "making a clean Debian $codename from $mirror"
    made=$(mktemp -d)
    "${sudo[@]}" debootstrap --variant=minbase "$codename" "$made/root" "$mirror" >"$made/log" 2>&1 ||
        { tail -n 20 "$made/log" >&2; exit 1; }
    mkdir -p "$cache"
    "${sudo[@]}" tar -C "$made/root" -cf "$system.new" .
    "${sudo[@]}" mv "$system.new" "$system"
    "${sudo[@]}" rm -rf --one-file-system "$made"
fi

scratch=$(mktemp -d)
trap '"${sudo[@]}" rm -rf --one-file-system "$scratch"' EXIT
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >/dev/null)
deb=$(cd "$scratch/out" && echo buchstabenfeld_*.deb)
root=$scratch/root
"${sudo[@]}" mkdir "$root"
"${sudo[@]}" tar -C "$root" -xf "$system"
"${sudo[@]}" cp -L /etc/resolv.conf "$root/etc/resolv.conf"
"${sudo[@]}" cp "$scratch/out/$deb" "$0" "$root/tmp/"
# Whatever is mounted or started there ends with its namespaces. Where the
# root is no mount point, as in a chroot, its mounts cannot be made private:
# those of the namespace around it, such as debian13.sh's, are already.
"${sudo[@]}" unshare --mount --propagation unchanged --pid --fork --kill-child -- /bin/bash -euc '
    root=$1
    shift
    if ! mount --make-rprivate / 2>/dev/null && mountpoint -q /; then
        echo "the mounts of the clean system could not be kept to it" >&2
        exit 1
    fi
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    exec chroot "$root" "$@"' \
    bash "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    bash "/tmp/$(basename "$0")" --inside "/tmp/$deb"
