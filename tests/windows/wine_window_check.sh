#!/usr/bin/env bash
# Dravomat.exe in real windows under Wine on Xvfb, in a German Windows locale:
# the worked example typed and read back through the clipboard, the key
# filter, the validation dialog, the error box for a pasted text, "Programm
# Info" and "Hilfe" from the menu, the picture item opening the website
# through the shell (Wine's browser launcher, pointed at a recorder), and
# Alt+D, B ending with exit code 0.
#
# Usage: wine_window_check.sh TEMPLATE EXE [SEARCH-FOLDER...] [-- SCREENSHOT]
#        wine_window_check.sh --in PREFIX EXE [SEARCH-FOLDER...] [-- SCREENSHOT]
#   TEMPLATE        the prefix this round's own is copied from (booted if new)
#   --in PREFIX     the round runs in PREFIX itself (one with the program
#                   installed)
#   SEARCH-FOLDER   folders for WINEPATH (Qt's and MinGW's DLLs of a build
#                   tree; none for an installed program)
set -euo pipefail

in_prefix=
if [ "$1" = --in ]; then
    in_prefix=yes
    shift
fi
prefix=$(realpath -m "$1") exe=$2
shift 2
folders=()
screenshot=
while [ $# -gt 0 ]; do
    if [ "$1" = -- ]; then
        screenshot=${2:-}
        break
    fi
    folders+=("$1")
    shift
done

. "$(dirname "$0")/wine_session.sh"

if [ -z "$in_prefix" ]; then
    copy_wine_template "$prefix"
    prefix=$wine_prefix
fi
start_wine_desktop "$prefix" "${folders[@]}"

# The box captioned with the program's title: Ctrl+C copies a text holding
# TEXT, KEY closes it.
box_shows_then_closes() {
    local what=$1 text=$2 key=$3 copied
    one_window "Dravomat" >/dev/null
    sleep 0.5
    printf 'SENTINEL' | xclip -selection clipboard -i
    xdotool key --clearmodifiers ctrl+c
    sleep 0.3
    copied=$(xclip -selection clipboard -o)
    case "$copied" in
        *"$text"*) echo "ok: $what" ;;
        *) fail "$what copied '$copied'" ;;
    esac
    xdotool key "$key"
    sleep 0.5
    [ -z "$(visible "Dravomat")" ] || fail "$key left the $what open"
}

# The shell hands a web address to winebrowser, which starts the first of
# its browsers: here one that writes down what it was given.
browser_log=$work/browser.log
cat >"$work/browser" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$browser_log"
SCRIPT
chmod +x "$work/browser"
"$wine" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$work/browser" /f \
    >/dev/null 2>&1 || fail "could not set the browser"

start=$(date +%s%N)
start_dravomat_exe "$exe"
echo "main window after $((($(date +%s%N) - start) / 1000000)) ms"
xdotool windowfocus --sync "$main"
sleep 1

# Start focus in Edit1 with "0" selected; the worked example by keyboard.
type_worked_example
[ -n "$screenshot" ] && command -v import >/dev/null && import -window root "$screenshot" || true
expect_worked_results

# The key filter: letters and the point are dropped, the minus only at the
# start, one comma.
xdotool key Tab # Edit1, its text selected
xdotool type --delay 60 -- '-12a.3,4,5'
sleep 0.3
# Select it all (Ctrl+A types a control character, which the filter drops).
xdotool key Home shift+End
expect "Gefahrene Kilometer after typing -12a.3,4,5" "-123,45" "$(copy_field)"

# The validation dialog: kilometres not above zero.
xdotool key Home shift+End
xdotool type --delay 60 '0'
xdotool key Tab Tab Tab # Edit2, Edit3, Berechnen
xdotool key Return
box_shows_then_closes "validation dialog" "Kilometer und Liter Angabe für die Berechnung benötigt!" \
    Escape

# The error box for a pasted text that is not a number.
xdotool key shift+Tab shift+Tab shift+Tab # Edit1
printf 'abc' | xclip -selection clipboard -i
sleep 0.2
xdotool key shift+Insert
sleep 0.3
xdotool key Tab Tab Tab Return
box_shows_then_closes "error box" "'abc' ist kein gültiger Gleitkommawert." Return

# The info and help windows from the menu.
choose p
info=$(one_window "Programm Info")
echo "ok: Programm Info"
# Closed by Alt+F4 (it is the active window), which only hides it.
xdotool windowactivate --sync "$info" key --clearmodifiers alt+F4
sleep 1
[ -z "$(visible "Programm Info")" ] || fail "Alt+F4 left Programm Info open"
xdotool windowactivate --sync "$main"
choose h
one_window "Hilfe" >/dev/null
echo "ok: Hilfe"

# The picture item: F10 selects "Datei", Right the picture, Enter clicks it.
xdotool windowactivate --sync "$main"
sleep 0.3
xdotool key --clearmodifiers F10
sleep 0.3
xdotool key Right
sleep 0.3
xdotool key Return
for _ in $(seq 50); do
    [ -s "$browser_log" ] && break
    sleep 0.2
done
expect "address the shell opened" "https://www.quindel.example/" "$(cat "$browser_log" 2>/dev/null)"

xdotool windowactivate --sync "$main"
sleep 0.3
xdotool key --clearmodifiers alt+d
sleep 0.3
xdotool key b
expect_exit_zero "Alt+D, B"
echo "ok: Alt+D, B ended the program with exit code 0"
