#!/bin/bash
# What Orca, Debian's screen reader, presents in German while a keyboard
# user goes through the window, or through the page in a browser: the words
# it speaks and the lines it puts on a braille display, as its debug file
# records them, or, with brltty, as a virtual braille display shows them.
# Run in a desktop session of its own:
#
#   tests/session.sh tests/orca.sh window PROGRAM [brltty [CELLS]]
#   tests/session.sh tests/orca.sh page firefox|chromium SITE
set -euo pipefail
mode=$1
# What the user reads and a screen reader says, from form.json.
words() { python3 "$(dirname "$0")/words.py" "$@"; }
scratch=$(mktemp -d)
pids=()
trap '{ kill -KILL "${pids[@]}"; wait; } 2>/dev/null; rm -rf "$scratch"' EXIT

export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de
# Orca with its own, default settings.
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
heard=$scratch/orca.debug
# Orca writes its debug file a line at a time only to a terminal: it gets
# one, whose lines are copied to the file as they come.
python3 - "$scratch/terminal" "$heard" <<'RELAY' &
import os, pty, sys, tty
main, terminal = pty.openpty()
tty.setraw(terminal)
with open(sys.argv[1] + ".new", "w") as name:
    name.write(os.ttyname(terminal))
os.rename(sys.argv[1] + ".new", sys.argv[1])
with open(sys.argv[2], "ab", buffering=0) as copy:
    while data := os.read(main, 65536):
        copy.write(data)
RELAY
pids+=($!)
until [[ -e $scratch/terminal ]]; do sleep 0.05; done

# With brltty, Orca writes to a braille display of 80 cells, or as many as
# given, through BrlAPI: brltty's virtual display driver hands each line it
# shows, as text and as dots, to a display that this script plays, on a
# socket of its own, and takes the display's keys from it. BrlAPI
# listens on a free port of the loopback address below the range the system
# hands out to connections, so that none of theirs takes it meanwhile.
# brltty takes its braille table by the locale, as Orca its words.
display=
cells=${4:-80}
if [[ $mode == window && ${3:-} == brltty ]]; then
    display=$scratch/display.log
    mkfifo "$scratch/keys"
    port=$(python3 -c 'import random, socket
for port in random.sample(range(20000, 32000), 1000):
    with socket.socket() as s:
        try:
            s.bind(("127.0.0.1", port))
        except OSError:
            continue
        print(port)
        break')
    export BRLAPI_HOST=127.0.0.1:$((port - 4101)) BRLAPI_AUTH=none
    brltty --no-daemon --quiet --standard-error -f /dev/null -b vr -d "server:$scratch/display" -x no -s no \
        -A "host=$BRLAPI_HOST,auth=none" -P "$scratch/brltty.pid" -U "$scratch" -W "$scratch" \
        >"$scratch/brltty.out" 2>&1 &
    pids+=($!)
    python3 - "$scratch/display" "$display" "$cells" "$scratch/keys" <<'DISPLAY' &
import socket, sys, threading, time
with socket.socket(socket.AF_UNIX) as driver, open(sys.argv[2], "a", buffering=1) as shown:
    # The driver's socket is there, and listens, once brltty has started.
    while driver.connect_ex(sys.argv[1]) != 0:
        time.sleep(0.05)
    driver.sendall(f"cells {sys.argv[3]}\n".encode())
    # The display's keys, as brltty's commands, one a line.
    def press():
        while True:
            with open(sys.argv[4], "rb") as keys:
                for key in keys:
                    driver.sendall(key)
    threading.Thread(target=press, daemon=True).start()
    # Each line shown, as text and as the dots of its cells.
    text = ""
    for line in driver.makefile("r", encoding="utf-8"):
        word, _, value = line.rstrip("\n").partition(" ")
        if word == "Visual":
            text = value
        elif word == "Braille":
            shown.write(text + "\t" + value + "\n")
DISPLAY
    pids+=($!)
fi

# Speech stays on, for Orca presents messages, announcements among them, only
# then; Speech Dispatcher is told not to start, so Orca has no synthesizer and
# writes what it would say to its debug file alone.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
echo 'DisableAutoSpawn' >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
# Orca asks pgrep for every other Orca of the user's, in any session, and
# will not start beside one; in this session there is none, so it is told
# of none, and Orca tests can run side by side.
mkdir "$scratch/bin"
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/pgrep"
chmod +x "$scratch/bin/pgrep"
PATH=$scratch/bin:$PATH orca --disable=braille-monitor --debug-file="$(<"$scratch/terminal")" \
    >"$scratch/orca.out" 2>&1 &
pids+=($!)

# lines speech|braille: every line Orca spoke, or put on braille, so far.
lines() {
    if [[ $1 == speech ]]; then
        { grep -a "SPEECH OUTPUT: '" "$heard" 2>/dev/null || true; } | sed -E "s/^.*SPEECH OUTPUT: '(.*)' ?\{.*$/\1/"
    elif [[ -n $display ]]; then
        { cat "$display" 2>/dev/null || true; } | sed -E 's/^"(.*)"\t.*$/\1/; s/ +$//'
    else
        { grep -a "BRAILLE LINE:  '" "$heard" 2>/dev/null || true; } | sed -E "s/^.*BRAILLE LINE:  '(.*)'$/\1/"
    fi
}

# presented speech|braille REGEX: what Orca spoke, or put on braille, since
# the last call for it, up to and including the first line that matches,
# waiting for it; kept in $said.
declare -A presented_so_far=([speech]=0 [braille]=0)
presented() {
    local deadline=$((SECONDS + 60)) new match
    while :; do
        new=$(lines "$1" | sed -n "$((presented_so_far[$1] + 1)),\$ p")
        match=$(grep -n -m 1 -E -x "$2" <<<"$new" | cut -d: -f1 || true)
        if [[ -n $match ]]; then
            presented_so_far[$1]=$((presented_so_far[$1] + match))
            said=$(head -n "$match" <<<"$new")
            sed "s/^/    $1: /" <<<"$said"
            return 0
        fi
        ((SECONDS < deadline)) || {
            echo "Orca did not present /$2/ in $1; it presented:"
            sed 's/^/    /' <<<"$new"
            echo "The program said:"
            cat "$scratch/program.err"
            [[ -z $display ]] || { echo "brltty said:"; cat "$scratch/brltty.out"; }
            exit 1
        }
        sleep 0.1
    done
}
spoken() { presented speech "$1"; }

deadline=$((SECONDS + 60))
until grep -q -a -E 'ORCA: Starting (registry|Atspi main event loop)' "$heard" 2>/dev/null; do
    ((SECONDS < deadline)) || { echo "Orca did not start:"; cat "$scratch/orca.out"; exit 1; }
    sleep 0.1
done

# step KEYS SPEECH [BRAILLE]: keys, then what Orca must say after them and,
# where given, put on braille; $said keeps what it said.
step() {
    local keys speech
    read -r -a keys <<<"$1"
    echo "$1:"
    xdotool key "${keys[@]}"
    spoken "$2"
    [[ -z ${3:-} ]] && return
    speech=$said
    presented braille "$3"
    said=$speech
}
# told KEYS MESSAGE: keys, then the program's message, spoken (in the window
# after the word for a notification, by Orca 43) and on braille, whole, on a
# display by panning through it where it is longer than the display; and
# nothing of the list spoken before it: the focus stays on the buttons, and a
# screen reader that followed it into the list would name the list or a line.
list_named="$(words escaped "$(words accessible ListBox1)")|$(words cell '[0-9]+')"
told() {
    if [[ -z $display ]]; then
        step "$1" "$notification$2" " *$2 *"
    else
        step "$1" "$notification$2"
        speech=$said
        read_whole "$2"
        said=$speech
    fi
    if head -n -1 <<<"$said" | grep -q -E "$list_named"; then echo "Orca spoke of the list first."; exit 1; fi
}
# read_whole MESSAGE: on the display, the message's start, and where it is
# longer than the display, the rest as the reader pans on through it with
# the display's key.
read_whole() {
    local read pans start line cut
    # The message's first words, up to its first pattern, mark its first part.
    start=$(sed -E 's/[][(){}.*+?^$|\\].*//' <<<"$1" | cut -c 1-20)
    presented braille " *$start.*"
    read=$(tail -n 1 <<<"$said")
    for ((pans = 0; pans < 10; ++pans)); do
        if grep -q -x -E "${1// /}" <<<"${read// /}"; then return 0; fi
        echo FWINRT >"$scratch/keys"
        presented braille ".+"
        line=$(tail -n 1 <<<"$said")
        # A word cut at the display's end begins the next part whole.
        cut=${read##* }
        if [[ -n $cut && $line == "$cut"* ]]; then read=${read%"$cut"}$line; else read+=" $line"; fi
    done
    echo "The message was not read whole by panning on a display of $cells cells: $read"
    exit 1
}
# followed CAPTION: once the message's flash has gone, braille shows the
# focused button again.
followed() {
    echo "after the flash:"
    presented braille "(.* )?$(words escaped "$1") $button"
}
notification=
# The sentences after the commands, for any letters where a fill is random;
# a full stop may end a sentence that has none, as Orca speaks it.
start=$(words text startLetter) box_open=$(words text boxOpenCaption) filled=$(words text filledCaption)
random_fill="$(words pattern fill "$(words caption Button1)" 101 're:[A-Z]' 're:[A-Z]')\\.?"
repeated_fill="$(words pattern fill "$(words caption BitBtn2)" 101 "$start" "$start")\\.?"
ascending_fill="$(words pattern fill "$(words caption Button2)" 100 're:[A-Z]' 're:[A-Z]')\\.?"
descending_fill="$(words pattern fill "$(words caption Button4)" 100 're:[A-Z]' 're:[A-Z]')\\.?"
box_opened=$(words pattern boxOpened)
rules="$(words escaped "$(words caption Button1)")|$(words escaped "$(words caption BitBtn2)")|$(words escaped \
    "$(words caption Button2)")|$(words escaped "$(words caption Button4)")|$(words escaped "$box_open")"

if [[ $mode == page ]]; then
    browser=$2
    site=$3
    python3 -u -m http.server --bind 127.0.0.1 --directory "$site" 0 >"$scratch/server.out" 2>/dev/null &
    pids+=($!)
    until port=$(grep -o -m 1 'port [0-9]*' "$scratch/server.out" 2>/dev/null); do sleep 0.05; done
    url=http://127.0.0.1:${port#port }/
    case $browser in
    firefox)
        mkdir "$scratch/profile"
        # No first run's tabs beside the page's: no welcome, no notice.
        printf 'user_pref("%s", %s);\n' browser.shell.checkDefaultBrowser false browser.aboutwelcome.enabled false \
            datareporting.policy.dataSubmissionEnabled false datareporting.policy.firstRunURL '""' \
            startup.homepage_welcome_url '""' startup.homepage_welcome_url.additional '""' \
            browser.startup.homepage_override.mstone '"ignore"' >"$scratch/profile/user.js"
        firefox-esr --no-remote --profile "$scratch/profile" "$url" >"$scratch/program.err" 2>&1 &
        ;;
    chromium)
        # No offer to translate the page, which a Chromium without its German
        # texts takes for a foreign one: that alert takes the keys.
        mkdir -p "$scratch/profile/Default"
        echo '{"translate": {"enabled": false}}' >"$scratch/profile/Default/Preferences"
        # As root, Chromium starts only without its sandbox.
        chromium --force-renderer-accessibility --no-first-run --disable-background-networking --disable-sync \
            --disable-component-update --user-data-dir="$scratch/profile" $( ((EUID)) || echo --no-sandbox) \
            "$url" >"$scratch/program.err" 2>&1 &
        ;;
    esac
    pids+=($!)
    # Keys are sent once the page has loaded: before, they go to the
    # browser's own controls.
    echo "loaded:"
    spoken "Laden von $(words escaped "$(words text title)") abgeschlossen\\."
    # Into the list: the list, then the line under the cursor and its cell.
    step 'Tab' "$(words cell 0)\\.?"
    step 'Down' "$(words cell 1)\\.?"
    # The buttons by their names (Orca 48 says "Knopf"), and each fill's
    # sentence, every one of five.
    button='(Druckknopf|Schalter|Knopf)\.?'
    step 'Tab' "$(words caption Button1) $button"
    for _ in 1 2 3 4 5; do
        told 'space' "$random_fill"
    done
    step 'Tab Tab' "$(words caption BitBtn2) $button"
    told 'space' "$repeated_fill"
    # Two presses at once, Wiederholen and Aufsteigend: the last is told.
    told 'space Tab space' "$ascending_fill"
    if grep -q "^$(words caption BitBtn2): " <<<"$said"; then echo "The first of two quick presses was told too."; exit 1; fi
    told 'Tab space' "$box_opened $(words pattern captionNews "$box_open")"
    told 'Tab space' "$descending_fill"
    told 'shift+Tab space' "$(words pattern sameFill "$box_open" 101 "$start") $(words pattern captionNews "$filled")"
    # Each was told once: five, one, one of two, and three.
    count=$(grep -a -c -E "SPEECH OUTPUT: '($rules): |SPEECH OUTPUT: '$box_opened" "$heard" || true)
    [[ $count == 10 ]] || { echo "$count sentences, not 10"; exit 1; }
    echo "orca, $browser: ok"
    exit 0
fi

program=$2
"$program" 2>"$scratch/program.err" &
program_pid=$!
pids+=("$program_pid")
echo "start-up:"
spoken "$(words cell 0)\\."

# caption_heard_once CAPTION: the button's new caption was said once in the
# last step: by Orca itself where the toolkit tells it of the change, or in
# the program's message where it does not.
caption_heard_once() {
    local times
    # grep -c prints 0 and fails where nothing matches.
    times=$(grep -c -F "$1" <<<"$said" || true)
    ((times == 1)) || { echo "The new caption \"$1\" was said $times times."; exit 1; }
}
notification='(Benachrichtigung )?'
# On braille, the focus is named with its German role; the display pans to it.
button='(Druckknopf|Knopf)'
told 'Tab space' "$random_fill"
followed "$(words caption Button1)"
told 'alt+w' "$repeated_fill"
told 'Tab Tab Tab space' "$ascending_fill"
# The focus is heard on the button before it is pressed, as a user hears it.
asked=$(words caption Button3)
step 'Tab' "$asked $button\\." "(.* )?$asked $button"
told 'space' "$box_opened( $(words pattern captionNews "$box_open"))?"
caption_heard_once "$box_open"
told 'Tab space' "$descending_fill"
followed "$(words caption Button4)"
told 'space' "$descending_fill"
followed "$(words caption Button4)"
step 'shift+Tab' "$box_open $button\\." "(.* )?$box_open $button"
told 'space' "$(words pattern sameFill "$box_open" 101 "$start")( $(words pattern captionNews "$filled"))?"
caption_heard_once "$filled"
# In German braille, "ü" is dots 1-2-5-6-8 (2-3-4-5-6-8 in the American
# table), wherever the display showed one.
if [[ -n $display ]]; then
    python3 - "$display" <<'GERMAN'
import sys
shown = [line.rstrip("\n").split("\t") for line in open(sys.argv[1], encoding="utf-8")]
umlauts = {dots.strip('"').split("|")[i] for text, dots in shown for i, c in enumerate(text.strip('"')) if c == "ü"}
sys.exit(None if umlauts == {"12568"} else f"The display showed no German braille: ü as {sorted(umlauts)}")
GERMAN
fi
told 'space' "$box_opened( $(words pattern captionNews "$box_open"))?"
caption_heard_once "$box_open"
told 'Tab Tab ctrl+a BackSpace shift+Tab shift+Tab space' "$(words pattern nothingTyped)"
# Into the list: the list, then the line under the cursor and its cell.
step 'Tab' "$(words cell 0)\\."
# Qt holds back each key event until the screen reader has seen it, and never
# frees one still held when the program ends. So the last key stays down, and
# does not repeat: once its line is spoken, no key event is held back. The
# window is then closed without keys, by pressing its button the way a screen
# reader does.
xkbset -repeatkeys
echo "Down:"
xdotool keydown Down
spoken "$(words cell 1)\\."

# Each command was heard once.
count=$(grep -a -c -E "SPEECH OUTPUT: '$notification(($rules): |$box_opened|$(words pattern nothingTyped))" "$heard" || true)
[[ $count == 9 ]] || { echo "$count messages, not 9"; exit 1; }
# Debian's own Python, which has Orca's AT-SPI module, whatever python3 is first on PATH.
/usr/bin/python3 - "$program_pid" "$(words caption BitBtn1)" <<'PRESS'
import sys, pyatspi
program = next(application for application in pyatspi.Registry.getDesktop(0)
               if application.get_process_id() == int(sys.argv[1]))
close = pyatspi.findDescendant(program, lambda accessible: accessible.name == sys.argv[2])
close.queryAction().doAction(0)
PRESS
deadline=$((SECONDS + 20))
while kill -0 "$program_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || { echo "The window did not close."; exit 1; }
    sleep 0.1
done
status=0
wait "$program_pid" || status=$?
xdotool keyup Down
((status == 0)) || { echo "The program ended with $status:"; cat "$scratch/program.err"; exit 1; }
echo "orca: ok"
