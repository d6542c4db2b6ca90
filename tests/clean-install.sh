#!/bin/bash
# The package as a user installs it: in a clean system of this release,
# made by debootstrap and kept in the cache, `apt install ./buchstabenfeld_…
# .deb`; the program it installed opens its window and fills; and
# `apt remove` leaves nothing of it behind. Root's rights are taken with
# sudo where the caller is not root.
#
#   clean-install.sh BUILD_DIR
set -euo pipefail
# What the user reads and a screen reader says, from form.json.
words() { python3 "$(dirname "$0")/words.py" "$@"; }

# In the clean system: the window, its fills and its end, on a virtual X
# server with no window manager, where the window opens at its place, with
# a session bus of its own for the accessibility bus, over which the list's
# lines are read.
if [[ ${1:-} == --window ]]; then
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 buchstabenfeld &
    program=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$(words escaped "$(words text title)")\$")
    # Zufallszeichen's centre, the form's inside at 192, 107: each click is
    # a fill, told from the one before by the list's own lines.
    python3 - "$program" "$(words accessible ListBox1)" "$(words text startLetter)" <<'READ'
import subprocess, sys, time, pyatspi
program, list_name, start = int(sys.argv[1]), sys.argv[2], sys.argv[3]
def wait_for(condition, what):
    deadline = time.monotonic() + 30
    while not (found := condition()):
        if time.monotonic() > deadline:
            sys.exit(f"timed out waiting for {what}")
        time.sleep(0.05)
    return found
def the_list():
    for application in pyatspi.Registry.getDesktop(0):
        if application and application.get_process_id() == program:
            return pyatspi.findDescendant(application, lambda accessible: accessible.name == list_name)
lines = lambda: [the_list().getChildAtIndex(i).name for i in range(the_list().childCount)]
shown = wait_for(lambda: the_list() and lines() == [start] * 101 and lines(), "the start-up's 101 lines")
for click in 1, 2:
    subprocess.run(["xdotool", "mousemove", "652", "223", "click", "1"], check=True)
    shown = wait_for(lambda: (now := lines()) != shown and len(now) == 101
                     and all(len(line) == 1 and "A" <= line <= "Z" for line in now) and now, f"fill {click}")
READ
    # wait_for COMMAND...: until it succeeds, for 20 seconds at most.
    wait_for() {
        local deadline=$((SECONDS + 20))
        until "$@"; do
            ((SECONDS < deadline)) || { echo "timed out waiting for: $*"; return 1; }
            sleep 0.05
        done
    }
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
    apt-get install -y -qq --no-install-recommends xvfb xdotool dbus-daemon dbus-bin at-spi2-core \
        python3-pyatspi >/dev/null
    apt-get install -y -qq "$deb" >/dev/null
    files=$(dpkg-query -L buchstabenfeld)
    echo "installed: $(dpkg-query -W -f='${Package} ${Version}' buchstabenfeld), $(wc -l <<<"$files") paths"
    dbus-run-session -- "$(dirname "$0")/xserver.sh" '-screen 0 1024x768x24' "$0" --window
    echo "/usr/bin/buchstabenfeld opened its window, filled twice (its lines read over AT-SPI) and ended with Alt+C"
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
"${sudo[@]}" cp "$scratch/out/$deb" "$0" "$source/tests/xserver.sh" "$source/tests/words.py" "$source/tests/form.json" \
    "$root/tmp/"
# Whatever is mounted or started there ends with its namespaces. The clean
# system is made a private mount of its own first, so that nothing mounted
# below it reaches the namespace around, whatever that one shares; in a
# chroot, where / is no mount point, / itself could not be made private.
"${sudo[@]}" unshare --mount --propagation unchanged --pid --fork --kill-child -- /bin/bash -euc '
    root=$1
    shift
    mount --bind "$root" "$root"
    mount --make-private "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount --make-rprivate "$root"
    exec chroot "$root" "$@"' \
    bash "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    bash "/tmp/$(basename "$0")" --inside "/tmp/$deb"
