#!/bin/bash
# What Orca, Debian's screen reader, says in German while a keyboard user
# goes through the window, or through the page in a browser: the words it
# speaks, as its debug file records them. Run in a desktop session of its
# own:
#
#   tests/session.sh tests/orca.sh window PROGRAM
#   tests/session.sh tests/orca.sh page firefox|chromium SITE
set -euo pipefail
mode=$1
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
PATH=$scratch/bin:$PATH orca --disable=braille --disable=braille-monitor --debug-file="$(<"$scratch/terminal")" \
    >"$scratch/orca.out" 2>&1 &
pids+=($!)

# spoken REGEX: what Orca spoke since the last call, up to and including the
# first line that matches, waiting for it; kept in $said.
spoken_so_far=0
spoken() {
    local deadline=$((SECONDS + 60)) lines match
    while :; do
        lines=$({ grep -a "SPEECH OUTPUT: '" "$heard" 2>/dev/null || true; } |
            sed -n -E "$((spoken_so_far + 1)),\$ s/^.*SPEECH OUTPUT: '(.*)' ?\{.*$/\1/p")
        match=$(grep -n -m 1 -E -x "$1" <<<"$lines" | cut -d: -f1 || true)
        if [[ -n $match ]]; then
            spoken_so_far=$((spoken_so_far + match))
            said=$(head -n "$match" <<<"$lines")
            sed 's/^/    /' <<<"$said"
            return 0
        fi
        ((SECONDS < deadline)) || {
            echo "Orca did not say /$1/; it said:"
            sed 's/^/    /' <<<"$lines"
            echo "The program said:"
            cat "$scratch/program.err"
            exit 1
        }
        sleep 0.1
    done
}

deadline=$((SECONDS + 60))
until grep -q -a -E 'ORCA: Starting (registry|Atspi main event loop)' "$heard" 2>/dev/null; do
    ((SECONDS < deadline)) || { echo "Orca did not start:"; cat "$scratch/orca.out"; exit 1; }
    sleep 0.1
done

# keys, then what Orca must say after them
step() {
    local keys
    read -r -a keys <<<"$1"
    echo "$1:"
    xdotool key "${keys[@]}"
    spoken "$2"
}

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
    spoken 'Laden von Feld mit Buchstaben füllen abgeschlossen\.'
    # Into the list: the list, then the line under the cursor and its cell.
    step 'Tab' 'Zelle 0\.?'
    step 'Down' 'Zelle 1\.?'
    # The buttons by their names (Orca 48 says "Knopf"), and each fill's
    # sentence, every one of five.
    button='(Druckknopf|Schalter|Knopf)\.?'
    step 'Tab' "Zufallszeichen $button"
    for _ in 1 2 3 4 5; do
        step 'space' 'Zufallszeichen: 101 Zeilen, von [A-Z] bis [A-Z]\.?'
    done
    step 'Tab Tab' "Wiederholen $button"
    step 'space' 'Wiederholen: 101 Zeilen, von A bis A\.?'
    # Two presses at once, Wiederholen and Aufsteigend: the last is told.
    step 'space Tab space' 'Aufsteigend: 100 Zeilen, von [A-Z] bis [A-Z]\.?'
    if grep -q '^Wiederholen: ' <<<"$said"; then echo "The first of two quick presses was told too."; exit 1; fi
    step 'Tab space' 'Eingabefeld für das Zeichen geöffnet\. Die Schaltfläche heißt jetzt Füllen\.'
    step 'Tab space' 'Absteigend: 100 Zeilen, von [A-Z] bis [A-Z]\.?'
    step 'shift+Tab space' 'Füllen: 101 Zeilen mit A\. Die Schaltfläche heißt jetzt Gleiche Zeichen\.'
    # Each was told once: five, one, one of two, and three.
    count=$(grep -a -c -E "SPEECH OUTPUT: '(Zufallszeichen|Wiederholen|Aufsteigend|Absteigend|Füllen): |SPEECH OUTPUT: 'Eingabefeld für" "$heard" || true)
    [[ $count == 10 ]] || { echo "$count sentences, not 10"; exit 1; }
    echo "orca, $browser: ok"
    exit 0
fi

program=$2
"$program" 2>"$scratch/program.err" &
program_pid=$!
pids+=("$program_pid")
echo "start-up:"
spoken 'Zelle 0\.'

# caption_heard_once CAPTION: the button's new caption was said once in the
# last step: by Orca itself where the toolkit tells it of the change, or in
# the program's message where it does not.
caption_heard_once() {
    local times
    # grep -c prints 0 and fails where nothing matches.
    times=$(grep -c -F "$1" <<<"$said" || true)
    ((times == 1)) || { echo "The new caption \"$1\" was said $times times."; exit 1; }
}
step 'Tab space' '(Benachrichtigung )?Zufallszeichen: 101 Zeilen, von [A-Z] bis [A-Z]\.?'
step 'alt+w' '(Benachrichtigung )?Wiederholen: 101 Zeilen, von A bis A\.?'
step 'Tab Tab Tab space' '(Benachrichtigung )?Aufsteigend: 100 Zeilen, von [A-Z] bis [A-Z]\.?'
# The focus is heard on the button before it is pressed, as a user hears it.
step 'Tab' 'Gleiche Elemente (Druckknopf|Knopf)\.'
step 'space' '(Benachrichtigung )?Eingabefeld für das Zeichen geöffnet\.( Die Schaltfläche heißt jetzt Füllen\.)?'
caption_heard_once Füllen
step 'Tab space' '(Benachrichtigung )?Absteigend: 100 Zeilen, von [A-Z] bis [A-Z]\.?'
step 'shift+Tab' 'Füllen (Druckknopf|Knopf)\.'
step 'space' '(Benachrichtigung )?Füllen: 101 Zeilen mit A\.( Die Schaltfläche heißt jetzt Gleiche Zeichen\.)?'
caption_heard_once 'Gleiche Zeichen'
step 'space' '(Benachrichtigung )?Eingabefeld für das Zeichen geöffnet\.( Die Schaltfläche heißt jetzt Füllen\.)?'
caption_heard_once Füllen
step 'Tab Tab ctrl+a BackSpace shift+Tab shift+Tab space' \
    '(Benachrichtigung )?Bitte zuerst ein Zeichen eingeben\. Der Fokus steht im Eingabefeld\.'
# Into the list: the list, then the line under the cursor and its cell.
step 'Tab' 'Zelle 0\.'
# Qt holds back each key event until the screen reader has seen it, and never
# frees one still held when the program ends. So the last key stays down, and
# does not repeat: once its line is spoken, no key event is held back. The
# window is then closed without keys, by pressing its button the way a screen
# reader does.
xkbset -repeatkeys
echo "Down:"
xdotool keydown Down
spoken 'Zelle 1\.'

# Each command was heard once.
count=$(grep -a -c -E "SPEECH OUTPUT: '(Benachrichtigung )?(Zufallszeichen|Wiederholen|Aufsteigend|Absteigend|Füllen): |SPEECH OUTPUT: '(Benachrichtigung )?(Eingabefeld für|Bitte zuerst)" "$heard" || true)
[[ $count == 8 ]] || { echo "$count messages, not 8"; exit 1; }
# Debian's own Python, which has Orca's AT-SPI module, whatever python3 is first on PATH.
/usr/bin/python3 - "$program_pid" <<'PRESS'
import sys, pyatspi
program = next(application for application in pyatspi.Registry.getDesktop(0)
               if application.get_process_id() == int(sys.argv[1]))
close = pyatspi.findDescendant(program, lambda accessible: accessible.name == "Schließen")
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
