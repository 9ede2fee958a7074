#!/usr/bin/env bash
# Dravomat.exe in real windows under Wine on Xvfb, in a German Windows locale:
# the worked example typed and read back through the clipboard, the key
# filter, the validation dialog, the error box for a pasted text, "Programm
# Info" and "Hilfe" from the menu, the picture item opening the website
# through the shell (Wine's browser launcher, pointed at a recorder), the
# menu bar's highlighted item and the field's kept selection, and Alt+D, B
# ending with exit code 0.
#
# Usage: wine_window_check.sh TEMPLATE EXE [SEARCH-FOLDER...] [-- SCREENSHOT]
#        wine_window_check.sh --here EXE [-- SCREENSHOT]
#   TEMPLATE        the prefix this round's own is copied from (booted if new)
#   --here          on the caller's desktop and wine server (DISPLAY and
#                   WINEPREFIX), in a prefix with the program installed
#   SEARCH-FOLDER   folders for WINEPATH (Qt's and MinGW's DLLs of a build
#                   tree; none for an installed program)
set -euo pipefail

here=
if [ "$1" = --here ]; then
    here=yes
    template=
    shift
else
    template=$(realpath -m "$1")
    shift
fi
exe=$1
shift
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
. "$(dirname "$0")/../xvfb/menu_bar_trip.sh"

if [ -n "$here" ]; then
    [ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] || fail "--here without a desktop"
    require_tools xdotool "$wine"
else
    copy_wine_template "$template"
    start_wine_desktop "$wine_prefix" "${folders[@]}"
fi

# The box captioned with the program's title: Ctrl+C copies a text holding
# TEXT, KEY closes it.
box_shows_then_closes() {
    local what=$1 text=$2 key=$3 box copied
    box=$(one_wine_window "Dravomat")
    wait_active "$box"
    copied=$(copy_with ctrl+c)
    case "$copied" in
        *"$text"*) echo "ok: $what" ;;
        *) fail "$what copied '$copied'" ;;
    esac
    xdotool key "$key"
    no_wine_window "Dravomat"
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

# Datei > KEY from the main window's menu, by keyboard. Keys reach the
# window in order; only the focus is waited for.
choose_item() {
    xdotool windowactivate --sync "$main"
    wait_active "$main"
    xdotool key --clearmodifiers alt+d
    xdotool key "$1"
}

start=$(date +%s%N)
start_dravomat_exe "$exe"
echo "main window after $((($(date +%s%N) - start) / 1000000)) ms"
xdotool windowfocus --sync "$main"
wait_active "$main"

# Start focus in Edit1 with "0" selected; the worked example by keyboard.
type_worked_example
[ -n "$screenshot" ] && command -v import >/dev/null && import -window root "$screenshot" || true
expect_worked_results

# The key filter: letters and the point are dropped, the minus only at the
# start, one comma.
xdotool key Tab # Edit1, its text selected
xdotool type --delay 60 -- '-12a.3,4,5'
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
wait_active "$main"
xdotool key shift+Tab shift+Tab shift+Tab # Edit1
offer_clipboard abc
xdotool key shift+Insert
xdotool key Tab Tab Tab Return
box_shows_then_closes "error box" "'abc' ist kein gültiger Gleitkommawert." Return

# The menu bar by keyboard from Edit1: "Datei" highlighted after F10 and
# after Esc from the drop-down, the field's text and selection kept.
wait_active "$main"
xdotool key shift+Tab shift+Tab shift+Tab # Edit1
menu_bar_trip $(client_origin "$main") 0

# The info and help windows from the menu.
choose_item p
info=$(one_wine_window "Programm Info")
echo "ok: Programm Info"
# Closed by Alt+F4 (it is the active window), which only hides it.
xdotool windowactivate --sync "$info"
wait_active "$info"
xdotool key --clearmodifiers alt+F4
no_wine_window "Programm Info"
choose_item h
one_wine_window "Hilfe" >/dev/null
echo "ok: Hilfe"

# The picture item: F10 selects "Datei", Right the picture, Enter clicks it.
xdotool windowactivate --sync "$main"
wait_active "$main"
xdotool key --clearmodifiers F10
xdotool key Right Return
expect "address the shell opened" "https://www.quindel.example/" \
    "$(wait_for_state "the shell opening an address" file_has_text "$browser_log")"

choose_item b
wait_exit "Alt+D, B" 0
echo "ok: Alt+D, B ended the program with exit code 0"
